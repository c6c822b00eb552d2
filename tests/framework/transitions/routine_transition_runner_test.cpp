// The two runners for callers that drive one transition themselves: a routine, and an owner with its own
// frame step.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "framework/transitions/routine_transition_runner.h"
#include "framework/transitions/timed_transition_base.h"
#include "framework/transitions/transition_runner.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::test::CallLog;

/// A timed step that records its start time, its updates and how it ended.
class Traced final : public TimedTransitionBase {
public:
  Traced(CallLog& log, std::string name, float dur) : m_log(log) {
    SetTransitionName(std::move(name));
    SetDur(dur);
  }
  // Counts the updates from every source, so a test can tell whether a finished step is still
  // being driven.
  int updates = 0;
  // Negative until DoStartTransition stores the time it was handed, so a step that never started
  // cannot pass for one started at 0.
  float startedAt = -1.0f;

protected:
  void DoStartTransition(float time) override {
    startedAt = time;
    m_log.Add("start " + transitionName());
  }
  // Counts first, then hands over to the base. The base call must stay: nothing else in Traced
  // ends the step when its duration has run out.
  void DoUpdateTransition(float time, float deltaTime) override {
    ++updates;
    TimedTransitionBase::DoUpdateTransition(time, deltaTime);
  }
  void SetDisplayPctComplete(float) override {}
  void DoComplete() override { m_log.Add("complete " + transitionName()); }
  // Logs a different word from DoComplete, so the log shows which way a step ended as well as how
  // often.
  void DoCompleteEarly() override { m_log.Add("early " + transitionName()); }

private:
  // Borrowed, not owned: the log has to outlive each step that writes to it.
  CallLog& m_log;
};

class RoutineHost final : public engine::Component {};

class TransitionRunners : public engine::test::EngineTest {
protected:
  // Shared ownership lets a test go on reading updates and startedAt after a runner has let go of
  // the step.
  std::shared_ptr<Traced> Make(std::string name, float dur) {
    return std::make_shared<Traced>(m_log, std::move(name), dur);
  }
  // A missing frame runner counts as 0, just like an idle one. The test that must tell the two
  // apart asks Existing() itself.
  static std::size_t FrameRunnerCount() {
    const EngineUpdateTransitionRunner* runner = TransitionRunner::Existing();
    return runner != nullptr ? runner->RunningCount() : 0u;
  }
  // Initialised while the fixture is being constructed, right after its EngineTest base, so the
  // scene must already accept objects by then.
  RoutineHost& m_host = engine::SceneObject::Create("Host").AddComponent<RoutineHost>();
};

TEST_F(TransitionRunners, ARoutineStartsItsTransitionWithRunAndEndsTheFrameItCompletes) {
  Step(3);
  auto fade = Make("fade", 0.25f);
  // The runner may be a temporary: the routine keeps its own hold on the transition.
  const engine::RoutineHandle routine = m_host.StartRoutine(RoutineTransitionRunner(fade).RunTransition());
  // No Step lies between StartRoutine and this check: the routine runs at once up to its first
  // wait, and the start takes the current frame time.
  EXPECT_FLOAT_EQ(fade->startedAt, TransitionFrameTime());
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"start fade"}));
  EXPECT_EQ(FrameRunnerCount(), 1u);   // started with run: the frame runner drives it as well
  EXPECT_TRUE(fade->isTransitionRunning());

  ASSERT_TRUE(StepUntil([&] { return fade->isTransitionComplete(); }, 60));
  // The small slack absorbs the rounding from subtracting two float frame times.
  EXPECT_GE(TransitionFrameTime() - fade->startedAt, 0.25f - 1e-4f);
  // Checked without another Step: the routine has to be gone in the same frame that completes the
  // transition, not one later.
  EXPECT_FALSE(m_engine.Routines().IsRunning(routine));
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"complete fade"}));
  EXPECT_EQ(FrameRunnerCount(), 0u);
}

TEST_F(TransitionRunners, ARoutineOverATransitionCompletedFromOutsideEndsWithoutAnotherUpdate) {
  auto wait = Make("wait", 10.0f);
  RoutineTransitionRunner runner(wait);
  const engine::RoutineHandle routine = m_host.StartRoutine(runner.RunTransition());
  Step();
  ASSERT_TRUE(m_engine.Routines().IsRunning(routine));
  wait->CompleteEarly();
  // Read after CompleteEarly, so the comparison below covers only the frame in which the routine
  // notices the end.
  const int updates = wait->updates;
  Step();
  EXPECT_FALSE(m_engine.Routines().IsRunning(routine));
  EXPECT_EQ(wait->updates, updates);
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"start wait", "early wait"}));
}

TEST_F(TransitionRunners, ARoutineWithNoTransitionEndsAtOnceAndMakesNoFrameRunner) {
  // With a null transition the routine finishes inside StartRoutine, before any frame has passed.
  const engine::RoutineHandle routine = m_host.StartRoutine(RoutineTransitionRunner(nullptr).RunTransition());
  EXPECT_FALSE(m_engine.Routines().IsRunning(routine));
  EXPECT_EQ(TransitionRunner::Existing(), nullptr);
}

TEST_F(TransitionRunners, TheStateRunnerDrivesItsTransitionUntilCompleteThenLetsGo) {
  StateTransitionRunner runner;
  EXPECT_FALSE(runner.hasTransitionRunning());
  runner.Update(0.0f, 0.1f);   // nothing active: nothing to do

  auto slide = Make("slide", 1.0f);
  // The start time is the caller's own 5.0, not the frame clock. This test never calls Step, so
  // the two updates counted at the end come from runner.Update alone, even though the frame runner
  // holds the slide too.
  runner.StartTransition(slide, 5.0f);
  EXPECT_FLOAT_EQ(slide->startedAt, 5.0f);
  EXPECT_TRUE(runner.hasTransitionRunning());
  EXPECT_EQ(FrameRunnerCount(), 1u);   // started with run, as every start is

  runner.Update(5.5f, 0.5f);
  EXPECT_TRUE(runner.hasTransitionRunning());
  // 6.0 - 5.0 reaches the duration of 1.0 exactly, which is enough to complete. The same Update
  // also lets go of the slide.
  runner.Update(6.0f, 0.5f);
  EXPECT_TRUE(slide->isTransitionComplete());
  EXPECT_FALSE(runner.hasTransitionRunning());
  runner.Update(6.5f, 0.5f);   // already let go: no update after the end
  EXPECT_EQ(slide->updates, 2);
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"start slide", "complete slide"}));
}

TEST_F(TransitionRunners, TheStateRunnerCompletesTheActiveTransitionEarlyWhenANewOneStarts) {
  StateTransitionRunner runner;
  auto first = Make("first", 1.0f);
  auto second = Make("second", 1.0f);
  runner.StartTransition(first, 0.0f);
  // At 0.2 of its 1.0 duration the first step is still running. It is ended before the second one
  // starts, as the log order "early first", "start second" shows.
  runner.StartTransition(second, 0.2f);
  EXPECT_TRUE(first->isTransitionComplete());
  EXPECT_TRUE(runner.hasTransitionRunning());
  runner.Update(0.4f, 0.2f);
  // Ending early does not pass through an update, so the first step's count stays at 0.
  EXPECT_EQ(first->updates, 0);
  EXPECT_EQ(second->updates, 1);

  // A null start ends the active one too and leaves nothing running.
  runner.StartTransition(nullptr, 0.6f);
  EXPECT_FALSE(runner.hasTransitionRunning());
  runner.Update(0.8f, 0.2f);
  EXPECT_EQ(second->updates, 1);
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"start first", "early first", "start second", "early second"}));
}

TEST_F(TransitionRunners, TheStateRunnerNeverUpdatesOrEndsAgainATransitionCompletedFromOutside) {
  StateTransitionRunner runner;
  auto fade = Make("fade", 1.0f);
  runner.StartTransition(fade, 0.0f);
  fade->Complete();
  // True even before the next Update: the answer follows the state of the transition itself, so a
  // step that somebody else completed does not count as running.
  EXPECT_FALSE(runner.hasTransitionRunning());
  runner.Update(0.5f, 0.5f);
  EXPECT_EQ(fade->updates, 0);

  auto wipe = Make("wipe", 1.0f);
  runner.StartTransition(wipe, 1.0f);
  wipe->CompleteEarly();
  auto next = Make("next", 1.0f);
  runner.StartTransition(next, 1.5f);   // before any Update let go of the wipe: it is not ended twice
  runner.Update(2.0f, 0.5f);
  EXPECT_EQ(wipe->updates, 0);
  EXPECT_EQ(next->updates, 1);
  EXPECT_EQ(m_log.Take(),
            (std::vector<std::string>{"start fade", "complete fade", "start wipe", "early wipe", "start next"}));
}

}  // namespace
}  // namespace game
