// Routines: the synchronous first step, every wait, nesting, stopping, and how they end with their owner.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time/time.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

/// The stage of the frame a routine was resumed in, as the test's stages and hooks mark it.
std::string g_phase;

// Runs small coroutines on a component and checks, from the lines they log, in which frame and
// stage each one resumes and what ends it. Stage callbacks and the host's hooks write the current
// stage into g_phase, and At joins it with the frame count, so a line ends like frame 2 update.
// Before the first frame the stage is empty, which is why such lines end in a space. A routine
// runs up to its first wait inside StartRoutine; Step or Frame then carries it on. Routines get
// pointers to logs and flags, which have to outlive them.
class Host final : public Component {
public:
  void Update() override {
    g_phase = "update";
    if (onUpdate) {
      // The callback is moved out and the member cleared before the call, so it runs once, and a
      // callback that assigns onUpdate again does not destroy itself while running.
      auto fn = std::move(onUpdate);
      onUpdate = nullptr;
      fn(*this);
    }
  }
  void LateUpdate() override { g_phase = "late"; }
  std::function<void(Host&)> onUpdate;
};

class RoutineTest : public EngineTest {
protected:
  // The fixture's object is made by the member initialiser below, which runs before this body, so
  // AddComponent already has something to work on.
  RoutineTest() {
    g_phase.clear();
    m_engine.AddStage(Stage::Input, "input", [] { g_phase = "input"; });
    m_engine.AddStage(Stage::PhysicsStep, "physics", [] { g_phase = "physics"; });
    m_engine.AddStage(Stage::Render, "render", [] { g_phase = "render"; });
    m_host = &m_object.AddComponent<Host>();
  }
  SceneObject& m_object = SceneObject::Create("Host");
  Host* m_host;
};

std::string At() { return "frame " + std::to_string(Time::frameCount()) + " " + g_phase; }

// Ends without suspending; co_return is what makes this function a coroutine at all.
Routine Note(CallLog* log, std::string what) {
  log->Add(what + " " + At());
  co_return;
}

// With frames = 2 it logs 0, 1 and done, and is resumed twice in between.
Routine Steps(CallLog* log, std::string id, int frames) {
  for (int i = 0; i < frames; ++i) {
    log->Add(id + " " + std::to_string(i) + " " + At());
    co_await NextFrame();
  }
  log->Add(id + " done " + At());
}

enum class Wait { NextFrame, EndOfFrame, AfterPhysics, Seconds, RealSeconds, UntilFlag };

// The routine is resumed after the call has returned, so flag stays a pointer to the caller's
// variable and the predicate copies that pointer.
Routine WaitOnce(CallLog* log, Wait wait, float seconds, const bool* flag) {
  log->Add("start " + At());
  switch (wait) {
    case Wait::NextFrame: co_await NextFrame(); break;
    case Wait::EndOfFrame: co_await EndOfFrame(); break;
    case Wait::AfterPhysics: co_await AfterPhysicsStep(); break;
    case Wait::Seconds: co_await Seconds(seconds); break;
    case Wait::RealSeconds: co_await RealSeconds(seconds); break;
    case Wait::UntilFlag: co_await Until([flag] { return *flag; }); break;
  }
  log->Add("resumed " + At());
}

struct WaitCase {
  const char* name;
  Wait wait;
  float seconds;
  double timeScale;
  int flagFrame;          // UntilFlag: the frame whose Update sets the flag (0: set before the wait)
  std::string resumed;    // "frame N phase" of the resumption
};

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
  // Started from Update of frame 1; 1/60 s frames, 0.02 s fixed steps (the first step runs in frame 2).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The seconds cases follow from the frame length. After a start in frame 1, 2/60 = 0.033 s have
  // passed by frame 3 and 0.05 s by frame 4, so 0.04 s ends in frame 4. At half speed a frame adds
  // 1/120 s, and the fifth one after the start reaches 0.0417 s in frame 6. For physics, frame 1
  // holds 0.0167 s, short of a 0.02 s step, and frame 2 brings it to 0.033 s.
  const WaitCase cases[] = {
      {"next frame", Wait::NextFrame, 0, 1, 0, "frame 2 update"},
      {"end of this frame", Wait::EndOfFrame, 0, 1, 0, "frame 1 render"},
      {"after the next physics step", Wait::AfterPhysics, 0, 1, 0, "frame 2 physics"},
      {"0.04 s of engine time", Wait::Seconds, 0.04f, 1, 0, "frame 4 update"},
      {"0.1 s lands on the frame six frames on, despite float rounding", Wait::Seconds, 0.1f, 1, 0, "frame 7 update"},
      {"0.04 s of engine time at half speed", Wait::Seconds, 0.04f, 0.5, 0, "frame 6 update"},
      {"0.04 s of unscaled time at half speed", Wait::RealSeconds, 0.04f, 0.5, 0, "frame 4 update"},
      {"zero seconds: next frame", Wait::Seconds, 0.0f, 1, 0, "frame 2 update"},
      {"negative seconds: next frame", Wait::Seconds, -1.0f, 1, 0, "frame 2 update"},
      {"NaN seconds: next frame", Wait::Seconds, nan, 1, 0, "frame 2 update"},
      {"predicate already true goes on at once", Wait::UntilFlag, 0, 1, 0, "frame 1 update"},
      {"predicate polled after Update each frame", Wait::UntilFlag, 0, 1, 3, "frame 3 update"},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case starts again at frame 0, and the stages have to be added once
    // more because the fixture's belong to its own engine.
    Engine engine;
    g_phase.clear();
    engine.AddStage(Stage::Input, "input", [] { g_phase = "input"; });
    engine.AddStage(Stage::PhysicsStep, "physics", [] { g_phase = "physics"; });
    engine.AddStage(Stage::Render, "render", [] { g_phase = "render"; });
    engine.GetClock().SetTimeScale(c.timeScale);
    Host& host = SceneObject::Create("Host").AddComponent<Host>();
    CallLog log;
    bool flag = c.flagFrame == 0;
    host.onUpdate = [&](Host& h) { h.StartRoutine(WaitOnce(&log, c.wait, c.seconds, &flag)); };
    // Eight frames reach one past the latest expected resumption, frame 7.
    for (int frame = 1; frame <= 8; ++frame) {
      if (frame == c.flagFrame) flag = true;   // before the frame's Update, so its routine pass sees it
      engine.Frame(1.0 / 60.0);
    }
    // A wait that never ends leaves the list one entry short, so this fails for a lost resumption
    // too.
    EXPECT_EQ(log.Entries(), (Calls{"start frame 1 update", "resumed " + c.resumed}));
  }
}

Routine PhysicsSteps(CallLog* log) {
  for (int i = 0; i < 3; ++i) {
    co_await AfterPhysicsStep();
    log->Add("step " + std::to_string(Time::fixedStepCount()) + " " + g_phase);
  }
}

class StartsInFixedUpdate final : public Component {
public:
  void FixedUpdate() override {
    // The step count is already 1 inside the first FixedUpdate, so the routine starts once and in
    // the first step.
    if (Time::fixedStepCount() == 1) StartRoutine(PhysicsSteps(log));
  }
  CallLog* log = nullptr;
};

TEST_F(RoutineTest, AfterPhysicsStepFromFixedUpdateResumesAfterThatSameStep) {
  m_object.AddComponent<StartsInFixedUpdate>().log = &m_log;
  Step(1, 3 * m_engine.GetClock().fixedDeltaTime());   // three steps in one frame
  EXPECT_EQ(m_log.Take(), (Calls{"step 1 physics", "step 2 physics", "step 3 physics"}));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
  m_host->StartRoutine(Steps(&m_log, "r", 2));
  EXPECT_EQ(m_log.Take(), (Calls{"r 0 frame 0 "}));
  Step(2);
  EXPECT_EQ(m_log.Take(), (Calls{"r 1 frame 1 update", "r done frame 2 update"}));
}

Routine Child(CallLog* log) {
  log->Add("child begins " + At());
  co_await NextFrame();
  log->Add("child ends " + At());
}

Routine Parent(CallLog* log) {
  log->Add("parent begins " + At());
  // A child runs its first step right inside the co_await, so its line comes before the parent
  // goes on, and the end of the child resumes the parent in the same frame.
  co_await Child(log);
  log->Add("parent goes on " + At());
  co_await Note(log, "instant child");   // ends in its first step: the parent goes on at once
  log->Add("parent ends " + At());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesRightAfterItEnds) {
  m_host->StartRoutine(Parent(&m_log));
  Step(2);
  EXPECT_EQ(m_log.Take(), (Calls{"parent begins frame 0 ", "child begins frame 0 ", "child ends frame 1 update",
                                 "parent goes on frame 1 update", "instant child frame 1 update",
                                 "parent ends frame 1 update"}));
  EXPECT_EQ(m_engine.Routines().Count(), 0u);
}

Routine Failing(CallLog* log) {
  log->Add("failing");
  co_await NextFrame();
  // Thrown after a wait, so the error surfaces while the engine resumes the routine and not inside
  // StartRoutine.
  throw std::runtime_error("broken wait");
}

Routine Catching(CallLog* log) {
  try {
    // The exception comes out of the co_await here, one frame after the child began.
    co_await Failing(log);
  } catch (const std::exception& e) {
    log->Add(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesTheAwaitingOne) {
  m_host->StartRoutine(Catching(&m_log));
  Step(2);
  EXPECT_EQ(m_log.Take(), (Calls{"failing", "caught broken wait"}));
}

TEST_F(RoutineTest, ThrowingRoutineEndsAloneAndIsLogged) {
  LogCapture capture;
  m_host->StartRoutine(Failing(&m_log));
  const RoutineHandle other = m_host->StartRoutine(Steps(&m_log, "other", 3));
  Step(4);
  EXPECT_EQ(m_log.Take(), (Calls{"failing", "other 0 frame 0 ", "other 1 frame 1 update", "other 2 frame 2 update",
                                 "other done frame 3 update"}));
  EXPECT_FALSE(other.IsRunning());
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "routine of Host on 'Host' threw: broken wait"));
  // Exactly one error: the failed routine is not resumed, and so not reported, again.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

/// Sets its flag when destroyed, so a test sees that a stopped routine's locals were released.
struct Releases {
  bool* released;
  ~Releases() { *released = true; }
};

Routine Holding(bool* released) {
  // A local in the coroutine's frame: as the loop below never ends, its destructor runs when the
  // frame is destroyed by a stop.
  Releases guard{released};
  for (;;) co_await NextFrame();
}

TEST_F(RoutineTest, StopByHandleNameAndAllButOne) {
  bool a = false, b = false, c = false, d = false;
  const RoutineHandle ha = m_host->StartRoutine(Holding(&a));
  m_host->StartRoutine(Holding(&b), "Named");
  m_host->StartRoutine(Holding(&c), "Named");
  const RoutineHandle hd = m_host->StartRoutine(Holding(&d));

  Host& stranger = SceneObject::Create("Stranger").AddComponent<Host>();
  stranger.StopRoutine(ha);   // each owner stops only what it started
  EXPECT_TRUE(ha.IsRunning());

  m_host->StopRoutine(ha);
  EXPECT_TRUE(a);
  EXPECT_FALSE(ha.IsRunning());
  m_host->StopRoutine("Named");
  // A name can be shared, and stopping by name stops both.
  EXPECT_TRUE(b && c);
  m_host->StopAllRoutines(hd);
  EXPECT_FALSE(d);
  EXPECT_TRUE(hd.IsRunning());
  m_host->StopAllRoutines();
  EXPECT_TRUE(d);
  EXPECT_EQ(m_engine.Routines().Count(), 0u);
}

Routine StopsOthers(CallLog* log, Component* owner) {
  // Waiting first makes the stop happen while the engine is resuming routines, with Holding
  // already suspended beside this one.
  co_await NextFrame();
  owner->StopAllRoutines(CurrentRoutine());   // keeps the one that is running
  log->Add("still running");
  co_await NextFrame();
  log->Add("next frame too");
}

TEST_F(RoutineTest, StopAllExceptTheCurrentOneFromInsideARoutine) {
  bool released = false;
  m_host->StartRoutine(Holding(&released));
  m_host->StartRoutine(StopsOthers(&m_log, m_host));
  Step(2);
  EXPECT_TRUE(released);
  EXPECT_EQ(m_log.Take(), (Calls{"still running", "next frame too"}));
}

struct OwnerCase {
  const char* name;
  std::function<void(SceneObject& object, Host& host)> act;
  bool keepsRunning;
};

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButSurviveADisable) {
  const OwnerCase cases[] = {
      {"component disabled", [](SceneObject&, Host& h) { h.SetEnabled(false); }, true},
      {"object deactivated", [](SceneObject& o, Host&) { o.SetActive(false); }, false},
      {"parent deactivated", [](SceneObject& o, Host&) { o.Parent()->SetActive(false); }, false},
      {"object destroyed at the end of the frame", [](SceneObject& o, Host&) { Destroy(o); }, false},
      {"component destroyed now", [](SceneObject&, Host& h) { DestroyNow(h); }, false},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& o = SceneObject::Create("O", &parent);
    Host& host = o.AddComponent<Host>();
    bool released = false;
    const RoutineHandle h = host.StartRoutine(Holding(&released));
    c.act(o, host);
    // A full frame is needed because Destroy takes effect at its end; the other actions are
    // checked at the same point.
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(h.IsRunning(), c.keepsRunning);
    EXPECT_EQ(released, !c.keepsRunning);
    if (c.keepsRunning) {
      o.SetActive(false);   // reactivating later does not bring a stopped routine back
      o.SetActive(true);
      EXPECT_FALSE(h.IsRunning());
    }
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  LogCapture capture;
  m_object.SetActive(false);
  const RoutineHandle h = m_host->StartRoutine(Steps(&m_log, "r", 1));
  // Refusal shows in the return value as a null handle.
  EXPECT_TRUE(h.IsNull());
  m_object.SetActive(true);
  Step();
  EXPECT_TRUE(m_log.Entries().empty()) << "a refused routine never runs";
  EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "StartRoutine refused: Host on 'Host'"));
}

Routine StartsAnother(CallLog* log, Component* owner) {
  log->Add("outer " + At());
  // inner logs its first line before this call returns, then waits for the next frame. In frame 2
  // the two resume in the order they were started, so outer again comes before inner done.
  owner->StartRoutine(Steps(log, "inner", 1));   // started during the pass: not resumed by it again
  co_await NextFrame();
  log->Add("outer again " + At());
}

TEST_F(RoutineTest, RoutineStartedDuringThePassWaitsForItsOwnWait) {
  m_host->onUpdate = [&](Host& h) { h.StartRoutine(StartsAnother(&m_log, &h)); };
  Step(2);
  EXPECT_EQ(m_log.Take(), (Calls{"outer frame 1 update", "inner 0 frame 1 update", "outer again frame 2 update",
                                 "inner done frame 2 update"}));
}

Routine EndsOwnObject(CallLog* log, SceneObject* object) {
  // The coroutine frame has to survive this call, because the code after it still runs up to the
  // co_await; the routine ends there and the last line is not logged.
  DestroyNow(object);   // the running routine is stopped once it suspends
  log->Add("after DestroyNow");
  co_await NextFrame();
  log->Add("never");
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerStopsAtItsNextWait) {
  m_host->StartRoutine(EndsOwnObject(&m_log, &m_object));
  Step(2);
  EXPECT_EQ(m_log.Take(), (Calls{"after DestroyNow"}));
  EXPECT_EQ(m_engine.Routines().Count(), 0u);
}

}  // namespace
}  // namespace engine::test
