/*
 * Ties a transition to a coroutine run on a component and checks when it counts as complete.
 * Worker raises one counter on entry and the other after its half-second wait, so a test can tell
 * a routine that began from one that ended.
 */
#include "presentation/transitions/routine_transition.h"

#include <gtest/gtest.h>

#include "tests/presentation/transitions/transition_test_support.h"

namespace game {
namespace {

/// Counts the routines it runs and how far each got.
struct Worker final : engine::Component {
  engine::Routine Work() {
    ++started;
    co_await engine::Seconds(0.5f);
    ++finished;
  }
  int started = 0, finished = 0;
};

class RoutineTransitionTest : public test::TransitionTest {};

TEST_F(RoutineTransitionTest, CompletesWhenItsRoutineEnds) {
  Worker& worker = engine::SceneObject::Create("Worker").AddComponent<Worker>();
  // The routine is passed as a factory, which lets each start create a new one.
  auto t = std::make_shared<RoutineTransition>(&worker, [&worker] { return worker.Work(); });
  t->StartTransition();
  EXPECT_EQ(worker.started, 1);
  // Twenty steps fall short of the half-second wait; the twenty more allowed below carry it past.
  Step(20);
  EXPECT_FALSE(t->isTransitionComplete());
  EXPECT_TRUE(StepUntil([&] { return t->isTransitionComplete(); }, 20));
  EXPECT_EQ(worker.finished, 1);

  t->StartTransition();   // a start after completion runs it again
  EXPECT_EQ(worker.started, 2);
  t->Complete();          // completed from outside: the routine goes on
  Step(40);
  EXPECT_EQ(worker.finished, 2);
}

TEST_F(RoutineTransitionTest, ARunnerThatCannotRunCompletesAtOnce) {
  engine::SceneObject& o = engine::SceneObject::Create("Worker");
  Worker& worker = o.AddComponent<Worker>();
  // Deactivated before the start, so the runner refuses the routine: started stays 0, yet the
  // transition must not hang.
  o.SetActive(false);
  auto t = std::make_shared<RoutineTransition>(&worker, [&worker] { return worker.Work(); });
  t->StartTransition();
  EXPECT_TRUE(t->isTransitionComplete());
  EXPECT_EQ(worker.started, 0);
}

}  // namespace
}  // namespace game
