// Frame services: the hand-driven clock and its reset events, the engine-driven one and its Destroyed
// event, and the routine-driven one that stops with its component.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/frames/engine_frame_service.h"
#include "framework/frames/routine_time_service.h"
#include "framework/frames/simple_frame_service.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::test::CallLog;
using Calls = std::vector<std::string>;

/// A plain tick listener that records what it hears.
struct Ticks final : Trackable {
  // std::to_string prints six decimals, so a time of 0.75 is logged as "update 0.750000". The time
  // is read inside the handler, so the log also tells whether an event came before or after the
  // clock was changed.
  void OnUpdate(FrameService& s) { log.Add("update " + std::to_string(s.time())); }
  void OnWillReset(FrameService& s) { log.Add("will " + std::to_string(s.time())); }
  void OnDidReset(FrameService& s) { log.Add("did " + std::to_string(s.time())); }
  void OnDestroyed() { log.Add("destroyed"); }
  CallLog log;
};

using FrameServiceTest = engine::test::EngineTest;

TEST_F(FrameServiceTest, SimpleServiceAddsDeltasAndResets) {
  SimpleFrameService service;
  Ticks ticks;
  service.UpdateFrame.Add(ticks, &Ticks::OnUpdate);
  service.WillResetTime.Add(ticks, &Ticks::OnWillReset);
  service.DidResetTime.Add(ticks, &Ticks::OnDidReset);
  service.NewFrame(0.5f);
  service.NewFrame(0.25f);
  // 0.5, 0.25 and their sum are exact in binary floating point, which is why these comparisons
  // need no tolerance.
  EXPECT_EQ(service.time(), 0.75f);
  EXPECT_EQ(service.deltaTime(), 0.25f);
  service.ResetTime();
  EXPECT_EQ(service.time(), 0.0f);
  EXPECT_EQ(service.deltaTime(), 0.0f);
  // The two reset entries pin the order: WillResetTime is raised while the old 0.75 can still be
  // read, DidResetTime once the time is zero.
  EXPECT_EQ(ticks.log.Take(), (Calls{"update 0.500000", "update 0.750000", "will 0.750000", "did 0.000000"}));
}

TEST_F(FrameServiceTest, EngineTimedServicesRefuseReset) {
  EngineFrameService& engineDriven = engine::SceneObject::Create("Pool").AddComponent<EngineFrameService>();
  RoutineTimeService routineDriven(engineDriven);
  // The frames run first so that the time is above zero. At zero, a service that threw but reset
  // itself anyway would still pass the checks below.
  Step(3);
  const float before = engineDriven.time();
  EXPECT_THROW(engineDriven.ResetTime(), NotSupportedError);
  EXPECT_THROW(routineDriven.ResetTime(), NotSupportedError);
  EXPECT_EQ(engineDriven.time(), before);
  EXPECT_EQ(routineDriven.time(), before);
  EXPECT_GT(before, 0.0f);
}

/// Counts ticks without reading the service.
struct Counter final : Trackable {
  void OnUpdate(FrameService&) { log.Add("update " + std::to_string(engine::Time::frameCount())); }
  void OnDestroyed() { log.Add("destroyed " + std::to_string(engine::Time::frameCount())); }
  CallLog log;
};

TEST_F(FrameServiceTest, DestroyingTheEngineServiceRaisesDestroyedOnceAndNoMoreUpdates) {
  EngineFrameService& service = engine::SceneObject::Create("Pool").AddComponent<EngineFrameService>();
  Counter counter;
  service.UpdateFrame.Add(counter, &Counter::OnUpdate);
  service.Destroyed.Add(counter, &Counter::OnDestroyed);
  Step();
  engine::Destroy(service.Object());   // takes effect at the end of this frame
  Step(3);
  // Frame 2 shows up twice: the service was marked for destruction between frames, so it still
  // ticks in frame 2 and is destroyed when that frame ends. The two frames after it add nothing.
  EXPECT_EQ(counter.log.Take(), (Calls{"update 1", "update 2", "destroyed 2"}));
}

TEST_F(FrameServiceTest, RoutineServiceTicksAtTheEndOfEachFrameUntilItsRunnerStops) {
  struct Case {
    const char* name;
    // Takes the base Component so that one table can switch the runner off, destroy it alone, or
    // destroy the object that carries it.
    std::function<void(engine::Component&)> stop;
  };
  const Case cases[] = {
      {"disabled", [](engine::Component& c) { c.SetEnabled(false); }},
      {"destroyed", [](engine::Component& c) { engine::DestroyNow(c); }},
      {"object destroyed", [](engine::Component& c) { engine::DestroyNow(c.Object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFrameService& runner = engine::SceneObject::Create("Runner").AddComponent<EngineFrameService>();
    RoutineTimeService service(runner);
    Counter counter;
    service.UpdateFrame.Add(counter, &Counter::OnUpdate);
    EXPECT_EQ(&service.RunTimeService(), &service);
    // The frame counter runs on from case to case, four frames each, so the expected entries are
    // counted from here and not from zero.
    const std::int64_t start = engine::Time::frameCount();
    Step(2);
    EXPECT_EQ(counter.log.Take(), (Calls{"update " + std::to_string(start + 1), "update " + std::to_string(start + 2)}));
    c.stop(runner);
    Step(2);
    // The Take above emptied the log, so an entry found here could only come from a tick after the
    // runner was stopped.
    EXPECT_TRUE(counter.log.Take().empty());
  }
}

TEST_F(FrameServiceTest, ARoutineServiceDestroyedBeforeItsRunnerStopsTicking) {
  EngineFrameService& runner = engine::SceneObject::Create("Runner").AddComponent<EngineFrameService>();
  // Declared outside the inner block so that it outlives the service and its log can still be read
  // at the end.
  Counter counter;
  {
    RoutineTimeService service(runner);
    service.UpdateFrame.Add(counter, &Counter::OnUpdate);
    service.RunTimeService();
    Step();
  }
  Step(2);   // the routine must not touch the dead service
  // The single entry comes from the Step inside the block; the two frames after the service's end
  // must not add to it.
  EXPECT_EQ(counter.log.Take().size(), 1u);
}

}  // namespace
}  // namespace game
