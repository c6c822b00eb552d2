// The utilities' own clock: its persistent object, frame and physics counting, scale and waits.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine/routine_runner.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/values/utility_game_time.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Drives the utilities' clock by stepping a test engine and reading the clock's static functions.
// The clock object comes into being on first use, so the tests control when that happens and
// compare later readings with earlier ones. Waits run as routines on this empty component, which
// exists only to own them.
class Host final : public engine::Component {};

class UtilityGameTimeTest : public engine::test::EngineTest {
protected:
  std::vector<UtilityGameTime*> Clocks() {
    std::vector<UtilityGameTime*> clocks;
    m_engine.Scenes().FindComponents(clocks);
    return clocks;
  }
};

TEST_F(UtilityGameTimeTest, FirstReadMakesOnePersistentObjectAndLogsOnce) {
  engine::test::LogCapture log;
  Step(3);
  UtilityGameTime::Time();
  UtilityGameTime::FixedTime();
  UtilityGameTime::TimeScale();
  // These pointers come from a scene search and own nothing, so they must not be used once the
  // object is destroyed below.
  const std::vector<UtilityGameTime*> clocks = Clocks();
  ASSERT_EQ(clocks.size(), 1u);
  EXPECT_EQ(clocks[0]->Object().Name(), "GameTime");
  EXPECT_TRUE(clocks[0]->Object().IsPersistent());
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
  // The three steps before the first read give the log line a frame number to show.
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "frame 3"));

  // A destroyed clock counts as none: the next read makes a fresh one.
  engine::Destroy(&clocks[0]->Object());
  Step();
  UtilityGameTime::Time();
  EXPECT_EQ(Clocks().size(), 1u);
}

TEST_F(UtilityGameTimeTest, CountsEachFrameAndPhysicsStepOnceAndFollowsItsScale) {
  // Makes the clock before the baselines are read, so that the differences below cover only the
  // steps that follow.
  UtilityGameTime::Instance();
  const float start = UtilityGameTime::Time();
  const std::int64_t physicsBefore = engine::Time::fixedStepCount();
  const std::int32_t countedBefore = UtilityGameTime::FixedFrameCount();
  Step(30);
  // Reading twice in a frame adds nothing the second time.
  const float afterThirty = UtilityGameTime::Time();
  EXPECT_EQ(UtilityGameTime::Time(), afterThirty);
  EXPECT_NEAR(afterThirty - start, 30 * engine::test::FRAME, 1e-4);
  EXPECT_EQ(UtilityGameTime::FrameCount(), FrameCount());
  // Compares growth rather than totals, so physics steps taken before the clock existed don't
  // matter.
  EXPECT_EQ(UtilityGameTime::FixedFrameCount() - countedBefore, engine::Time::fixedStepCount() - physicsBefore);

  UtilityGameTime::SetTimeScale(2.0f);
  Step(10);
  // Ten frames at scale 2 add twenty frames' worth of time; the thirty already counted are not
  // rescaled.
  EXPECT_NEAR(UtilityGameTime::Time() - afterThirty, 20 * engine::test::FRAME, 1e-4);
  EXPECT_NEAR(UtilityGameTime::DeltaTime(), 2 * engine::test::FRAME, 1e-6);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the engine's own scale is left alone
}

TEST_F(UtilityGameTimeTest, WaitForGameSeconds) {
  Host& host = engine::SceneObject::Create("Host").AddComponent<Host>();
  const engine::RoutineHandle instant = host.StartRoutine(UtilityGameTime::WaitForGameSeconds(0.0f));
  // No Step comes before this check: a zero wait must end inside StartRoutine itself.
  EXPECT_FALSE(m_engine.Routines().IsRunning(instant));

  const engine::RoutineHandle half = host.StartRoutine(UtilityGameTime::WaitForGameSeconds(0.5f));
  Step(20);
  // The two checks bracket the wait: half a second must outlast 20 frames but be over by frame 32.
  EXPECT_TRUE(m_engine.Routines().IsRunning(half));
  Step(12);
  EXPECT_FALSE(m_engine.Routines().IsRunning(half));

  // At scale 0 the clock gains nothing, so even a short wait is still running after 120 frames.
  UtilityGameTime::SetTimeScale(0.0f);
  const engine::RoutineHandle frozen = host.StartRoutine(UtilityGameTime::WaitForGameSeconds(0.1f));
  Step(120);
  EXPECT_TRUE(m_engine.Routines().IsRunning(frozen));
}

}  // namespace
}  // namespace game
