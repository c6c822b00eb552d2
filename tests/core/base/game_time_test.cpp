/*
 * Exercises the game clock, whose time and delta are read through static calls and which advances
 * or freezes with the gameplay manager's pause state. A typical test adds a manager or a clock
 * object, sets the pause state, steps whole frames of 1/60 s and compares the readings with the
 * frames counted. The fixture tests step the engine that EngineTest supplies, while the table
 * tests build an engine inside the loop so that no clock or manager is carried from one case to
 * the next. Pausing, scene changes, duplicate clocks, physics step lengths and timed waits are
 * covered.
 */
#include "core/base/game_time.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::test::FRAME;
using engine::test::StepFrames;
using test::GameplayManagerStub;
using test::HookProbe;

// Wide enough for the rounding of some thirty float additions, yet far below one frame (about
// 0.0167 s), so a clock that is off by a single frame still fails.
constexpr float EPS = 1e-5f;

// Needs a live engine, since the manager is put on a new scene object; the returned reference is
// good only as long as that object lives.
GameplayManagerStub& AddManager() { return SceneObject::Create("Manager").AddComponent<GameplayManagerStub>(); }

class GameTimeTest : public engine::test::EngineTest {};

TEST_F(GameTimeTest, APauseFreezesTheClockAndResumingGoesOnFromThePausedValue) {
  GameplayManagerStub& manager = AddManager();
  GameTime::gameTime();   // the clock starts now, at engine time 0
  Step(30);
  const float paused = GameTime::gameTime();
  EXPECT_NEAR(paused, 0.5f, EPS);

  manager.Pause(true);
  Step(180);   // three seconds
  EXPECT_FLOAT_EQ(GameTime::gameTime(), paused);
  EXPECT_EQ(GameTime::deltaTime(), 0.0f);

  manager.Pause(false);
  Step();
  // From 0.5 s the next running frame gives about 0.5167 s; a clock that merely took over engine
  // time would show about 3.5167 s here.
  EXPECT_NEAR(GameTime::gameTime(), paused + float(FRAME), EPS) << "no jump over the paused stretch";
  EXPECT_NEAR(GameTime::deltaTime(), float(FRAME), EPS) << "the first running frame's delta is one frame";
}

// The first read of a frame settles time and delta for the rest of it. The hooks record a read
// from the physics step and then two from the update, and all three must be exactly equal, hence
// EXPECT_EQ on floats.
TEST_F(GameTimeTest, EveryReadOfAFrameAgreesWithTheFirstEvenFromAPhysicsStep) {
  AddManager();
  struct Reading {
    std::int64_t frame;
    float time, delta;
  };
  std::vector<Reading> fixedReads, frameReads;
  HookProbe& probe = SceneObject::Create("Reader").AddComponent<HookProbe>();
  probe.onFixedUpdate = [&] {
    fixedReads.push_back({engine::Time::frameCount(), GameTime::gameTime(), GameTime::deltaTime()});
  };
  probe.onUpdate = [&] {
    frameReads.push_back({engine::Time::frameCount(), GameTime::gameTime(), GameTime::deltaTime()});
    frameReads.push_back({engine::Time::frameCount(), GameTime::gameTime(), GameTime::deltaTime()});
  };
  Step(3, 0.02);   // one physics step per frame: its read comes first

  ASSERT_EQ(fixedReads.size(), 3u);
  ASSERT_EQ(frameReads.size(), 6u);
  // Starts at 1 because the clock is only made by the first read in frame 0, where no positive
  // delta is demanded. Update reads come in pairs, so physics read i belongs to update reads 2i
  // and 2i + 1: read 2 goes with 4 and 5.
  for (std::size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE("frame " + std::to_string(fixedReads[i].frame));
    EXPECT_GT(fixedReads[i].delta, 0.0f);
    for (const Reading& later : {frameReads[2 * i], frameReads[2 * i + 1]}) {
      EXPECT_EQ(later.frame, fixedReads[i].frame);
      EXPECT_EQ(later.time, fixedReads[i].time);
      EXPECT_EQ(later.delta, fixedReads[i].delta) << "a second update in one frame would report 0";
    }
  }
}

// Without a manager the clock stands still just as under a paused one; ignoring the pause
// overrides both.
TEST(GameTime, RunsOnlyWithARunningManagerOrWhenTheClockIgnoresThePause) {
  enum class Manager { None, Running, Paused };
  struct Case {
    const char* name;
    Manager manager;
    bool ignorePause;
    bool runs;
  };
  const Case cases[] = {
      {"no manager", Manager::None, false, false},
      {"no manager, clock ignores the pause", Manager::None, true, true},
      {"running manager", Manager::Running, false, true},
      {"paused manager", Manager::Paused, false, false},
      {"paused manager, clock ignores the pause", Manager::Paused, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine run;
    if (c.manager != Manager::None) AddManager().Pause(c.manager == Manager::Paused);
    // The clock is added by hand, before the first frame, so that its flag already holds for all
    // 30 frames. Those add up to 30/60 = 0.5 s when it runs.
    SceneObject::Create("Clock").AddComponent<GameTime>().SetIgnorePause(c.ignorePause);
    StepFrames(run, 30);
    EXPECT_NEAR(GameTime::gameTime(), c.runs ? 0.5f : 0.0f, EPS);
    EXPECT_NEAR(GameTime::deltaTime(), c.runs ? float(FRAME) : 0.0f, EPS);
  }
}

TEST(GameTime, TheFirstFrameAfterASceneChangeHasNoDelta) {
  // The next scene's clock either comes with the scene or is made by the first read.
  for (const bool sceneHasClock : {true, false}) {
    SCOPED_TRACE(sceneHasClock ? "clock in the scene" : "clock made by the first read");
    engine::Engine run;
    // The manager has to outlive the scene change. Without one the new clock would stand still,
    // and the delta of one frame expected from the second reading would never come.
    AddManager().Object().MarkPersistent();
    std::vector<float> deltas, times, engineTimes;
    run.Scenes().SetBuildList({"first", "second"});
    run.Scenes().SetBuilder([&](engine::Scene& scene, const std::string&, int) {
      SceneObject& root = run.CreateObjectAsleep("Root", nullptr, &scene);
      if (sceneHasClock) root.AddComponent<GameTime>();
      // The delta is read before the time, so in the run without a scene clock it is this delta
      // read that makes the new clock.
      root.AddComponent<HookProbe>().onUpdate = [&] {
        deltas.push_back(GameTime::deltaTime());
        times.push_back(GameTime::gameTime());
        engineTimes.push_back(engine::Time::time());
      };
      return true;
    });

    GameTime::gameTime();
    StepFrames(run, 30);
    // Makes sure the old clock ended on a delta other than zero; otherwise the zero expected after
    // the change would prove nothing.
    ASSERT_NEAR(GameTime::deltaTime(), float(FRAME), EPS);
    const engine::Ref<GameTime> oldClock = GameTime::instance();
    ASSERT_TRUE(run.Scenes().LoadScene("second"));
    // Three frames yield two readings, because the new scene's first update comes a frame after
    // the load was asked for.
    StepFrames(run, 3);

    EXPECT_FALSE(oldClock) << "the old scene's clock went with it";
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[0], 0.0f) << "not the old scene's last delta";
    EXPECT_FLOAT_EQ(times[0], engineTimes[0]) << "the new clock restarts at engine time";
    EXPECT_NEAR(deltas[1], float(FRAME), EPS);
  }
}

// The later clock is removed together with its whole object, including unrelated components such
// as the probe. The checks go through Ref, which turns false once its target is destroyed, where a
// plain reference would dangle.
TEST_F(GameTimeTest, AClockWakingBesideTheLiveOneTakesItsObjectWithIt) {
  AddManager();
  GameTime& first = SceneObject::Create("Clock").AddComponent<GameTime>();
  SceneObject& other = SceneObject::Create("Other");
  const engine::Ref<SceneObject> otherRef(other);
  const engine::Ref<HookProbe> bystander(other.AddComponent<HookProbe>());
  other.AddComponent<GameTime>();
  Step();
  EXPECT_FALSE(otherRef);
  EXPECT_FALSE(bystander);
  EXPECT_EQ(GameTime::instance().Get(), &first);
}

// A missing manager leaves both step lengths whole, unlike game time, which then stands still. The
// second length drops to 0 only when the pause and its extra flag are both set, and ignoring the
// pause changes neither length. No frame is stepped: the values follow the state at once.
TEST(GameTime, PhysicsStepLengthsFollowThePauseState) {
  struct Case {
    const char* name;
    bool manager, paused, pauseQuib, ignorePause;
    float fixed, quibFixed;   // in engine steps
  };
  const Case cases[] = {
      {"no manager", false, false, false, false, 1, 1},
      {"running", true, false, false, false, 1, 1},
      {"paused", true, true, false, false, 0, 1},
      {"paused with the hero", true, true, true, false, 0, 0},
      {"hero flag alone", true, false, true, false, 1, 1},
      {"paused, clock ignores the pause", true, true, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine run;
    engine::Time::SetFixedDeltaTime(0.025f);
    if (c.manager) AddManager().Pause(c.paused, c.pauseQuib);
    SceneObject::Create("Clock").AddComponent<GameTime>().SetIgnorePause(c.ignorePause);
    EXPECT_FLOAT_EQ(GameTime::fixedDeltaTime(), c.fixed * 0.025f);
    EXPECT_FLOAT_EQ(GameTime::quibFixedDeltaTime(), c.quibFixed * 0.025f);
  }
}

TEST_F(GameTimeTest, WaitForGameSecondsCountsOnlyRunningGameTime) {
  GameplayManagerStub& manager = AddManager();
  HookProbe& host = SceneObject::Create("Host").AddComponent<HookProbe>();
  Step();

  // There is no Step between the start and the check, so a routine's first step runs inside
  // StartRoutine itself.
  EXPECT_FALSE(host.StartRoutine(GameTime::WaitForGameSeconds(0.0f)).IsRunning()) << "0 s ends at its first step";
  EXPECT_FALSE(host.StartRoutine(GameTime::WaitForGameSeconds(-1.0f)).IsRunning());

  manager.Pause(true);
  const engine::RoutineHandle wait = host.StartRoutine(GameTime::WaitForGameSeconds(0.5f));
  Step(60);
  EXPECT_TRUE(wait.IsRunning()) << "a second of pause does not count";

  manager.Pause(false);
  int frames = 0;
  // The cap of 100 frames turns a wait that never ends into a failed check instead of a hanging
  // test.
  while (wait.IsRunning() && frames < 100) {
    Step();
    ++frames;
  }
  // 0.5 s at 1/60 s a frame is 30 frames; one more is allowed for rounding in the summed time.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
}

}  // namespace
}  // namespace game
