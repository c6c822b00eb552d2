// The order of one frame, the fixed-step accumulator and the clocks read inside and outside the fixed step.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "tests/engine/core/lifecycle_probe.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Drives an engine frame by frame and checks what each frame did. Step(count, delta) advances
// m_engine, while stages and probes append to the shared m_log, so one ordered list shows engine
// stages and component hooks interleaved. Tests about time read the clock through Clock or the
// static Time calls instead. Stage lambdas that capture test locals by reference may run only
// while the test body is active, so frames are stepped inside it.
class FrameOrderTest : public EngineTest {
protected:
  // Call this before the first Step: the entries come from the stages themselves, so a frame run
  // earlier would leave no trace of them.
  void AddStages() {
    m_engine.AddStage(Stage::Input, "input", [this] { m_log.Add("Input"); });
    m_engine.AddStage(Stage::PhysicsStep, "physics", [this] { m_log.Add("Physics"); });
    m_engine.AddStage(Stage::Render, "render", [this] { m_log.Add("Render"); });
  }
};

/// Starts a routine from Start that walks through the routine waits tied to frame stages.
class StagedProbe final : public Probe {
public:
  using Probe::Probe;
  // The base call comes first so that "Start A" is logged before "r0 A"; the routine runs up to
  // its first co_await inside StartRoutine.
  void Start() override {
    Probe::Start();
    StartRoutine(Walk());
  }
  // Each note is logged when the routine resumes, so its place in the log shows which point of the
  // frame released the wait before it.
  Routine Walk() {
    Note("r0");
    co_await AfterPhysicsStep();
    Note("r-after-physics");
    co_await NextFrame();
    Note("r-next-frame");
    co_await EndOfFrame();
    Note("r-end-of-frame");
  }
};

TEST_F(FrameOrderTest, StagesHooksRoutinesAndDestroysRunInFrameOrder) {
  AddStages();
  SceneObject& o = SceneObject::Create("O");
  StagedProbe& a = o.AddComponent<StagedProbe>(m_log, "A");
  // Drops the entries that adding the component already logged, leaving just those of the stepped
  // frames.
  m_log.Clear();
  const double step = m_engine.GetClock().fixedDeltaTime();   // one fixed step per frame

  Step(1, step);
  EXPECT_EQ(m_log.Take(), (Calls{"Input", "Start A", "r0 A", "FixedUpdate A", "Physics", "r-after-physics A",
                                 "Update A", "LateUpdate A", "Render"}));

  // Destroy only marks the object during Update: its LateUpdate and its end-of-frame routine still
  // run, and OnDisable and OnDestroy follow as the last entries of the frame.
  a.onUpdate = [&](Probe&) { Destroy(o); };
  Step(1, step);
  EXPECT_EQ(m_log.Take(), (Calls{"Input", "FixedUpdate A", "Physics", "Update A", "r-next-frame A", "LateUpdate A",
                                 "Render", "r-end-of-frame A", "OnDisable A", "OnDestroy A"}));

  Step(1, step);
  EXPECT_EQ(m_log.Take(), (Calls{"Input", "Physics", "Render"}));
}

TEST_F(FrameOrderTest, ComponentsMadeDuringAFixedStepStartBeforeTheNextStep) {
  SceneObject& o = SceneObject::Create("O");
  Probe& a = o.AddComponent<Probe>(m_log, "A");
  m_engine.AddStage(Stage::PhysicsStep, "spawn", [&] {
    // The count is already 1 while the first step's physics stage runs, so B is added exactly
    // once, between the two steps. It wakes inside AddComponent, but its Start waits until just
    // before the second step's FixedUpdate calls.
    if (m_engine.GetClock().fixedStepCount() == 1) o.AddComponent<Probe>(m_log, "B");
  });
  (void)a;
  m_log.Clear();
  Step(1, 2 * m_engine.GetClock().fixedDeltaTime());   // two steps in one frame
  EXPECT_EQ(m_log.Take(), (Calls{"Start A", "FixedUpdate A", "Awake B", "OnEnable B", "Start B", "FixedUpdate A",
                                 "FixedUpdate B", "Update A", "Update B", "LateUpdate A", "LateUpdate B"}));
}

struct StepCase {
  const char* name;
  double frameDelta;
  double timeScale;
  double maxDelta;
  std::vector<int> stepsPerFrame;
};

TEST_F(FrameOrderTest, FixedStepsPerFrameComeFromTheScaledAccumulator) {
  // Each frame adds min(frameDelta, maxDelta) * timeScale to a remainder, and every whole 0.02 s
  // in it runs one step. At 1/60 s the remainder reaches 0.0167 (0 steps), then 0.0333 (1 step,
  // 0.0133 left), and so on until the sixth frame lands on 0.02 and empties it. Clamped to 0.05 s,
  // a frame runs 2 steps and leaves 0.01, so the next has 0.06 and runs 3. Such exact landings
  // make the cases sensitive to rounding in the accumulator.
  const StepCase cases[] = {
      {"1/60 s frames, 0.02 s step: five steps in six frames", 1.0 / 60.0, 1.0, 1.0 / 3.0, {0, 1, 1, 1, 1, 1, 0, 1}},
      {"time scale 0 runs none", 1.0 / 60.0, 0.0, 1.0 / 3.0, {0, 0, 0, 0}},
      {"half speed", 1.0 / 60.0, 0.5, 1.0 / 3.0, {0, 0, 1, 0, 1, 0}},
      {"a long frame clamped to 0.05 s", 0.2, 1.0, 0.05, {2, 3, 2, 3}},
      {"double speed", 1.0 / 60.0, 2.0, 1.0 / 3.0, {1, 2, 2, 1, 2, 2}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine per case starts with an empty accumulator; a remainder carried over from the
    // previous case would shift the pattern.
    Engine engine;
    engine.GetClock().SetTimeScale(c.timeScale);
    engine.GetClock().SetMaxDeltaTime(c.maxDelta);
    std::vector<int> steps;
    std::int64_t before = 0;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      engine.Frame(c.frameDelta);
      // fixedStepCount is a running total, so the steps of one frame are the difference from the
      // total after the frame before.
      steps.push_back(static_cast<int>(engine.GetClock().fixedStepCount() - before));
      before = engine.GetClock().fixedStepCount();
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
  }
}

/// Records the clocks as the hooks and the physics stage see them.
class ClockReader final : public Component {
public:
  void FixedUpdate() override { fixed.push_back({Time::deltaTime(), Time::time(), Time::inFixedStep()}); }
  void Update() override { frame.push_back({Time::deltaTime(), Time::time(), Time::inFixedStep()}); }
  struct Reading {
    float delta, time;
    bool inFixed;
  };
  std::vector<Reading> fixed, frame;
};

TEST_F(FrameOrderTest, InsideTheFixedStepDeltaAndTimeReadTheStepsValues) {
  m_engine.GetClock().SetTimeScale(2.0);
  ClockReader& reader = SceneObject::Create("Clock").AddComponent<ClockReader>();
  std::vector<float> physicsDeltas;
  m_engine.AddStage(Stage::PhysicsStep, "physics", [&] { physicsDeltas.push_back(Time::deltaTime()); });
  Step(3, 1.0 / 60.0);   // 1/30 s of scaled time per frame: 5 steps of 0.02 s by frame 3

  ASSERT_EQ(reader.fixed.size(), 5u);
  for (std::size_t i = 0; i < reader.fixed.size(); ++i) {
    EXPECT_FLOAT_EQ(reader.fixed[i].delta, 0.02f);
    // Inside a step, time is the end of that step and not the frame's time: the first step reads
    // 0.02 although its frame already stands at 0.0333, and the fifth reads 0.1.
    EXPECT_FLOAT_EQ(reader.fixed[i].time, 0.02f * float(i + 1));
    EXPECT_TRUE(reader.fixed[i].inFixed);
  }
  EXPECT_EQ(physicsDeltas, std::vector<float>(5, 0.02f));
  ASSERT_EQ(reader.frame.size(), 3u);
  EXPECT_FLOAT_EQ(reader.frame[2].delta, float(2.0 / 60.0));
  EXPECT_FLOAT_EQ(reader.frame[2].time, float(3 * 2.0 / 60.0));
  EXPECT_FALSE(reader.frame[2].inFixed);
}

TEST_F(FrameOrderTest, ClocksAfterClampedAndScaledFrames) {
  Clock& clock = m_engine.GetClock();
  clock.SetMaxDeltaTime(0.05);
  Step(1, 0.5);                 // a stall: clamped for scaled time, not for unscaled or real time
  // Set after the stall, so that frame still ran at scale 1. Scaled time is then 0.05 + 2 * (0.02
  // * 0.5) = 0.07, and unscaled time 0.5 + 2 * 0.02 = 0.54.
  clock.SetTimeScale(0.5);
  Step(2, 0.02);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_NEAR(Time::time(), 0.05 + 2 * 0.01, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 0.01, 1e-7);
  EXPECT_NEAR(Time::unscaledTime(), 0.54, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02, 1e-7);
  EXPECT_NEAR(Time::realTime(), 0.54, 1e-6);
  EXPECT_NEAR(Time::sceneTime(), Time::time(), 1e-7);
  Step(1, -1.0);                // a broken delta counts as none
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_NEAR(Time::unscaledTime(), 0.54, 1e-6);
}

TEST_F(FrameOrderTest, SettingsThatWouldStopOrReverseTheClockAreRefused) {
  Clock& clock = m_engine.GetClock();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is listed because every ordered comparison with it is false, so a plain "value <= 0" check
  // would let it through.
  for (float bad : {0.0f, -1.0f, nan}) {
    Time::SetMaxDeltaTime(bad);
    Time::SetFixedDeltaTime(bad);
  }
  // Unlike the two settings above, a bad scale does not leave the old value in place: it becomes
  // 0.
  Time::SetTimeScale(-2.0f);
  EXPECT_DOUBLE_EQ(clock.maxDeltaTime(), 1.0 / 3.0);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale pauses rather than runs time backwards";
}

TEST_F(FrameOrderTest, AFrameStartedFromInsideAFrameIsRefused) {
  LogCapture capture;
  class Nested final : public Component {
  public:
    void Update() override { Engine::Current().Frame(1.0); }
  };
  SceneObject::Create("O").AddComponent<Nested>();
  Step();
  // The refused inner call must not count as a frame or advance the clock by its 1.0 s.
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_TRUE(capture.Has(LogLevel::Error, "Engine::Frame called from inside a frame; ignored"));
}

TEST_F(FrameOrderTest, FrameWithoutArgumentTakesTheDeltaSource) {
  Step(1);
  EXPECT_DOUBLE_EQ(m_engine.GetClock().unscaledDeltaTime(), Clock::HEADLESS_DELTA);
  m_engine.SetDeltaSource([] { return 0.25; });
  m_engine.Frame();
  // The unscaled delta is compared, so neither the time scale nor the maximum delta can alter the
  // value that the source returned.
  EXPECT_DOUBLE_EQ(m_engine.GetClock().unscaledDeltaTime(), 0.25);
}

TEST_F(FrameOrderTest, LocalTicksAreTodayIn100NanosecondUnits) {
  const std::int64_t ticks = Time::NowTicks();
  // 1e7 ticks make a second and 86400 seconds a day; 365.2425 is the mean Gregorian year. The
  // result is years elapsed, so the start of 2021 gives 2020.0.
  const double years = double(ticks) / 1e7 / 86400.0 / 365.2425;   // since year 1
  EXPECT_GT(years, 2020.0);
  EXPECT_LT(years, 2200.0);
}

// ----- faults: an exception leaves neither the hook's batch nor the frame ---------------------------------

class Thrower final : public Component {
public:
  void Update() override { throw std::runtime_error("not supported"); }
};
class Counter final : public Component {
public:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  int updates = 0, lateUpdates = 0;
};

TEST_F(FrameOrderTest, ExceptionsAreCaughtPerHookAndStageAndTheFrameGoesOn) {
  LogCapture capture;
  SceneObject::Create("Bad").AddComponent<Thrower>();
  // Created after the throwing object, so its Update comes later in the same batch and would be
  // skipped if the exception ended that batch.
  Counter& after = SceneObject::Create("Good").AddComponent<Counter>();
  bool renderRan = false;
  m_engine.AddStage(Stage::Input, "broken input", [] { throw std::runtime_error("no device"); });
  m_engine.AddStage(Stage::Render, "render", [&] { renderRan = true; });
  Step(2);
  EXPECT_EQ(after.updates, 2);
  EXPECT_EQ(after.lateUpdates, 2);
  EXPECT_TRUE(renderRan);
  // Two frames, each with one error from the input stage and one from Thrower's Update.
  EXPECT_EQ(capture.Count(LogLevel::Error), 4);
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "Update of Thrower on 'Bad' threw: not supported"));
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "stage 'broken input' threw: no device"));
}

// ----- which hooks a class gets: only those it (or a base between it and Component) overrides ----------

class PrivateHooks final : public Component {
public:
  int updates = 0, lateUpdates = 0;

private:
  // Private overrides are still reached, since a virtual call checks access against the class it
  // is made through; finding them must not depend on naming the member from outside.
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
class UpdatesInBase : public Component {
public:
  void Update() override { ++updates; }
  int updates = 0;
};
class InheritsUpdate final : public UpdatesInBase {
public:
  void Start() override { started = true; }
  bool started = false;
};

TEST_F(FrameOrderTest, OverridesAreFoundWhetherPrivateOrInABaseClass) {
  // Checked at compile time: the mask joins the class's own Start with the Update inherited from
  // its base, while Component, which merely declares the hooks, counts as overriding none.
  static_assert(HookMaskOf<InheritsUpdate>() == (HOOK_START | HOOK_UPDATE));
  static_assert(HookMaskOf<Component>() == 0);
  SceneObject& o = SceneObject::Create("O");
  PrivateHooks& priv = o.AddComponent<PrivateHooks>();
  InheritsUpdate& inherited = o.AddComponent<InheritsUpdate>();
  Step(2);
  EXPECT_EQ(priv.updates, 2);
  EXPECT_EQ(priv.lateUpdates, 2);
  EXPECT_EQ(inherited.updates, 2);
  EXPECT_TRUE(inherited.started);
}

TEST_F(FrameOrderTest, RemovedStagesNoLongerRun) {
  int runs = 0;
  const int id = m_engine.AddStage(Stage::Render, "render", [&] { ++runs; });
  Step();
  m_engine.RemoveStage(id);
  Step();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine::test
