/*
 * Exercises a service that surrounds the ordinary FixedUpdate hooks of a physics step with an
 * early and a late phase. Tests build the service object with its runners, subscribe listeners or
 * platform stubs, step physics and compare the calls and step counts. GameTime reads the step
 * count through the service locator, so tests that use it register the service there, while others
 * run the service alone. The rest covers leaving or being destroyed during a phase, exceptions,
 * absent runners and a second service.
 */
#include "core/base/fixed_update_service.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/base/game_time.h"
#include "core/base/register_core_base_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using Calls = std::vector<std::string>;

/// A subscriber of both phases that also has an ordinary physics-step hook and a frame hook; each runs
/// what the test gives it.
class PhaseListener final : public engine::Component {
public:
  // Early and Late run only when a test subscribes them to the service; FixedUpdate and Update are
  // the engine's own hooks.
  void Early() { Run(onEarly); }
  void Late() { Run(onLate); }
  void FixedUpdate() override { Run(onFixedUpdate); }
  void Update() override { Run(onUpdate); }

  std::function<void()> onEarly, onLate, onFixedUpdate, onUpdate;

private:
  static void Run(const std::function<void()>& f) {
    // Calling an empty std::function throws, so hooks a test leaves unset are skipped.
    if (f) f();
  }
};

/// Does what a moving platform does in the phases: it joins both phases when it gains a rider, drops the
/// rider and leaves the phases inside the early phase once told the rider no longer touches it, and in the
/// late phase carries the rider once per physics step, however many platforms carry him.
class PlatformStub final : public engine::Component {
public:
  // Set lastCarriedStep before the next late phase: LateFixedUpdate dereferences it whenever the
  // rider is alive.
  void GainRider(SceneObject& rider, FixedUpdateService& service) {
    m_rider = engine::Ref<SceneObject>(rider);
    m_service = engine::Ref<FixedUpdateService>(service);
    service.AddEarlyFixedUpdate(*this, &PlatformStub::EarlyFixedUpdate);
    service.AddLateFixedUpdate(*this, &PlatformStub::LateFixedUpdate);
  }
  void EarlyFixedUpdate() {
    ++earlyCalls;
    // Checking the rider as well makes the departure happen once. Both subscriptions are removed
    // while the service is still going through its early subscribers, which is the situation under
    // test.
    if (!riderTouches && m_rider) {
      m_rider.Reset();
      if (FixedUpdateService* service = m_service.Get()) {
        service->RemoveEarlyFixedUpdate(*this, &PlatformStub::EarlyFixedUpdate);
        service->RemoveLateFixedUpdate(*this, &PlatformStub::LateFixedUpdate);
      }
    }
  }
  void LateFixedUpdate() {
    // Counted before the guard, so this is the number of calls, not the number of times the rider
    // was moved.
    ++lateCalls;
    SceneObject* rider = m_rider.Get();
    // The first platform to run in a step stores the step number; a second one finds it equal and
    // returns, so the rider moves 0.5 and not 1.0.
    if (rider == nullptr || GameTime::fixedFrameCount() == *lastCarriedStep) return;
    *lastCarriedStep = GameTime::fixedFrameCount();
    rider->GetTransform().SetPosition(rider->GetTransform().Position() + engine::Vec3{0.5f, 0.0f, 0.0f});
  }

  bool riderTouches = true;
  int* lastCarriedStep = nullptr;   // shared by every platform, as the riders' total is
  int earlyCalls = 0, lateCalls = 0;

private:
  engine::Ref<SceneObject> m_rider;
  engine::Ref<FixedUpdateService> m_service;
};

/// Each frame is one physics step of 0.02 s.
class PhasesTest : public engine::test::EngineTest {
protected:
  // Members are built before the constructor body runs, so the registry is ready to be filled
  // here.
  PhasesTest() { RegisterCoreBaseTypes(m_registry); }

  void StepPhysics(int steps = 1) { Step(steps, 0.02); }

  ServiceLocator& AddLocator() { return SceneObject::Create("Locator").AddComponent<ServiceLocator>(); }

  /// The boot scene's service object: both runners, the service and its registration.
  FixedUpdateService& AddService(ServiceLocator* locator, const std::string& name = "FixedUpdate") {
    SceneObject& o = SceneObject::Create(name);
    // Both runners are on the object before the service is added; a service lacking either logs an
    // error and runs no phases.
    o.AddComponent<EarlyFixedUpdateRunner>();
    o.AddComponent<LateFixedUpdateRunner>();
    FixedUpdateService& service = o.AddComponent<FixedUpdateService>();
    FixedUpdateServiceRegistration& registration = o.AddComponent<FixedUpdateServiceRegistration>();
    // With no locator the phases still run, but the service is not registered for GameTime to
    // find.
    if (locator != nullptr) {
      // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
      // used in a function that returns one.
      EXPECT_TRUE(locator->RegisterService<FixedUpdateService>(registration));
    }
    return service;
  }

  PhaseListener& AddListener(const std::string& name) {
    return SceneObject::Create(name).AddComponent<PhaseListener>();
  }

  engine::TypeRegistry m_registry;
};

TEST_F(PhasesTest, FixedFrameCountIsOneInTheFirstEarlyPhaseAndMinusOneWithoutTheService) {
  EXPECT_EQ(GameTime::fixedFrameCount(), -1) << "no locator";
  ServiceLocator& locator = AddLocator();
  // -1 means that no service can be reached, as distinct from 0, the count of a service that has
  // run no step.
  EXPECT_EQ(GameTime::fixedFrameCount(), -1) << "a locator without the service";

  FixedUpdateService& service = AddService(&locator);
  std::vector<int> seen;
  PhaseListener& listener = AddListener("Listener");
  listener.onEarly = [&] { seen.push_back(GameTime::fixedFrameCount()); };
  service.AddEarlyFixedUpdate(listener, &PhaseListener::Early);
  StepPhysics(3);
  // The count is raised before the early subscribers run, so the first of them already sees 1.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  // The locator outlives the service here, so the -1 that follows comes from the lost service
  // alone.
  engine::DestroyNow(service.Object());
  EXPECT_EQ(GameTime::fixedFrameCount(), -1) << "the service is gone";
}

TEST_F(PhasesTest, EarlySubscribersOrdinaryHooksAndLateSubscribersRunInThatOrder) {
  // Created before the service, so creation order alone would run it first.
  PhaseListener& ordinary = AddListener("Ordinary");
  ServiceLocator& locator = AddLocator();
  FixedUpdateService& service = AddService(&locator);
  PhaseListener& subscriber = AddListener("Subscriber");
  service.AddLateFixedUpdate(subscriber, &PhaseListener::Late);   // late first: order is by phase
  service.AddEarlyFixedUpdate(subscriber, &PhaseListener::Early);

  // Reads the service's flags at the moment of the call: "early in early" is the early callback,
  // inside the step, with the early flag set and the late flag clear.
  auto record = [&](const std::string& what) {
    m_log.Add(what + (service.inFixedUpdate() ? " in" : " out") + (service.inEarlyFixedUpdate() ? " early" : "") +
              (service.inLateFixedUpdate() ? " late" : ""));
  };
  subscriber.onEarly = [&] { record("early"); };
  subscriber.onLate = [&] { record("late"); };
  ordinary.onFixedUpdate = [&] { record("hook"); };
  ordinary.onUpdate = [&] { record("update"); };
  // A callback in the engine's physics stage shows that the service has closed its step by the
  // time contacts are handled.
  m_engine.AddStage(engine::Stage::PhysicsStep, "contacts", [&] { record("contacts"); });

  StepPhysics(2);
  // Two identical rounds show that the flags are restored after each step.
  EXPECT_EQ(m_log.Take(), (Calls{"early in early", "hook in", "late in late", "contacts out", "update out",
                                 "early in early", "hook in", "late in late", "contacts out", "update out"}));
}

TEST_F(PhasesTest, TheRegisteredServiceKeepsCountingAcrossSceneLoads) {
  m_engine.Scenes().SetBuildList({"init", "gameplay"});
  // The builder reports success without adding anything, so the load needs no scene content.
  m_engine.Scenes().SetBuilder([](engine::Scene&, const std::string&, int) { return true; });
  ServiceLocator& locator = AddLocator();
  FixedUpdateService& service = AddService(&locator);
  StepPhysics(3);
  // Fatal on failure, since without a real load the later checks would prove nothing about
  // surviving one.
  ASSERT_TRUE(m_engine.Scenes().LoadScene("gameplay"));
  StepPhysics(3);
  EXPECT_EQ(locator.GetService<FixedUpdateService>().Get(), &service) << "kept with the locator";
  // Three steps before the load and three after; a restarted count would give 3.
  EXPECT_EQ(GameTime::fixedFrameCount(), 6);
  EXPECT_FALSE(service.inFixedUpdate());
}

TEST_F(PhasesTest, APlatformLeavingInsideTheEarlyPhaseDisturbsNoOtherSubscriber) {
  ServiceLocator& locator = AddLocator();
  FixedUpdateService& service = AddService(&locator);
  PhaseListener& before = AddListener("Before");
  // Zero differs from the first step's number, 1, so the first carry is not skipped.
  int lastCarriedStep = 0;
  PlatformStub& leaving = SceneObject::Create("Leaving").AddComponent<PlatformStub>();
  PlatformStub& staying = SceneObject::Create("Staying").AddComponent<PlatformStub>();
  PhaseListener& after = AddListener("After");
  // Both platforms share one marker; with one each, both would move the hero in the same step.
  leaving.lastCarriedStep = staying.lastCarriedStep = &lastCarriedStep;
  SceneObject& hero = SceneObject::Create("Hero");

  int beforeCalls = 0, afterCalls = 0, afterLateCalls = 0;
  before.onEarly = [&] { ++beforeCalls; };
  after.onEarly = [&] { ++afterCalls; };
  after.onLate = [&] { ++afterLateCalls; };
  service.AddEarlyFixedUpdate(before, &PhaseListener::Early);
  // Subscribed between the two listeners and ahead of the staying platform, so its removal happens
  // with subscribers on both sides of it.
  leaving.GainRider(hero, service);
  staying.GainRider(hero, service);
  service.AddEarlyFixedUpdate(after, &PhaseListener::Early);
  service.AddLateFixedUpdate(after, &PhaseListener::Late);

  StepPhysics(2);
  // Two steps of 0.5 make 1.0; without the shared marker, two platforms would make 2.0.
  EXPECT_FLOAT_EQ(hero.GetTransform().Position().x, 1.0f) << "two platforms carry the hero once per step";

  leaving.riderTouches = false;
  StepPhysics(3);
  // Two calls in the first two steps plus the one in which it leaves.
  EXPECT_EQ(leaving.earlyCalls, 3) << "called in the step it leaves, then never again";
  // It unsubscribes in the early phase of step three, so that same step's late phase already
  // passes it over.
  EXPECT_EQ(leaving.lateCalls, 2);
  EXPECT_EQ(staying.earlyCalls, 5);
  EXPECT_EQ(staying.lateCalls, 5);
  EXPECT_EQ(beforeCalls, 5);
  EXPECT_EQ(afterCalls, 5);
  EXPECT_EQ(afterLateCalls, 5);
  // The staying platform takes over the carrying: 1.0 plus three steps of 0.5.
  EXPECT_FLOAT_EQ(hero.GetTransform().Position().x, 2.5f);
}

TEST_F(PhasesTest, ADestroyedSubscriberThatNeverUnsubscribedIsNotCalled) {
  // No locator is needed, because these subscribers do not read the step count through GameTime.
  FixedUpdateService& service = AddService(nullptr);
  PhaseListener& killer = AddListener("Killer");
  PhaseListener& victim = AddListener("Victim");
  PhaseListener& gone = AddListener("Gone");
  int victimCalls = 0, goneCalls = 0;
  victim.onEarly = victim.onLate = [&] { ++victimCalls; };
  gone.onLate = [&] { ++goneCalls; };
  // The killer runs in both steps, and a plain reference would dangle in the second; the ref
  // yields null by then.
  const engine::Ref<SceneObject> victimObject(victim.Object());
  killer.onEarly = [&] { engine::DestroyNow(victimObject.Get()); };
  // The killer is subscribed first so that the victim is destroyed just before its own turn in the
  // same phase.
  for (PhaseListener* l : {&killer, &victim}) service.AddEarlyFixedUpdate(*l, &PhaseListener::Early);
  service.AddLateFixedUpdate(victim, &PhaseListener::Late);
  service.AddLateFixedUpdate(gone, &PhaseListener::Late);
  // Destroyed before any step has run, which covers a subscription that is already dead when its
  // phase begins.
  engine::DestroyNow(gone.Object());

  StepPhysics(2);
  EXPECT_EQ(victimCalls, 0) << "destroyed earlier in the same phase";
  EXPECT_EQ(goneCalls, 0);
}

TEST_F(PhasesTest, AThrowingSubscriberIsLoggedAndTheStepStillCloses) {
  // Each pass throws from one phase and builds its own service, listeners and log capture, so the
  // counts start from zero.
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early ? "early phase" : "late phase");
    engine::test::LogCapture logs;
    FixedUpdateService& service = AddService(nullptr, early ? "EarlyService" : "LateService");
    PhaseListener& thrower = AddListener("Thrower");
    PhaseListener& next = AddListener("Next");
    int nextCalls = 0, lateCalls = 0;
    (early ? thrower.onEarly : thrower.onLate) = [] { throw std::runtime_error("platform lost its box"); };
    next.onEarly = [&] { ++nextCalls; };
    next.onLate = [&] { ++lateCalls; };
    if (early) {
      service.AddEarlyFixedUpdate(thrower, &PhaseListener::Early);
      // Subscribed after the thrower, so it is reached only if the exception stops at the
      // subscriber that raised it.
      service.AddEarlyFixedUpdate(next, &PhaseListener::Early);
      service.AddLateFixedUpdate(next, &PhaseListener::Late);
    } else {
      service.AddEarlyFixedUpdate(next, &PhaseListener::Early);
      service.AddLateFixedUpdate(thrower, &PhaseListener::Late);
      service.AddLateFixedUpdate(next, &PhaseListener::Late);
    }
    StepPhysics(2);
    EXPECT_EQ(nextCalls, 2);
    // In the early pass this also shows that an exception in the early phase does not cancel the
    // late one.
    EXPECT_EQ(lateCalls, 2);
    EXPECT_FALSE(service.inFixedUpdate());
    // One error for each of the two steps: the thrower stays subscribed after its first failure
    // and is called again.
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
    EXPECT_TRUE(logs.HasContaining(LogLevel::Error, early ? "EarlyFixedUpdate" : "LateFixedUpdate"));
    EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "platform lost its box"));
    // Removed so that the next pass does not start with two services, which would log a warning.
    engine::DestroyNow(service.Object());
  }
}

TEST_F(PhasesTest, AServiceWithoutBothRunnersLogsAndRunsNoPhases) {
  // The flags choose which runners are added; the text is what the error must say about the absent
  // ones.
  struct Case {
    const char* name;
    bool early, late;
    const char* missing;
  };
  const Case cases[] = {
      {"no late runner", true, false, "has no LateFixedUpdateRunner"},
      {"no early runner", false, true, "has no EarlyFixedUpdateRunner"},
      {"no runner", false, false, "has no EarlyFixedUpdateRunner and LateFixedUpdateRunner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    SceneObject& o = SceneObject::Create(std::string("Broken ") + c.name);
    if (c.early) o.AddComponent<EarlyFixedUpdateRunner>();
    if (c.late) o.AddComponent<LateFixedUpdateRunner>();
    FixedUpdateService& service = o.AddComponent<FixedUpdateService>();
    PhaseListener& listener = AddListener("Listener");
    int calls = 0;
    // One counter serves both phases, so zero shows that a single runner does not get its own
    // phase going.
    listener.onEarly = listener.onLate = [&] { ++calls; };
    service.AddEarlyFixedUpdate(listener, &PhaseListener::Early);
    service.AddLateFixedUpdate(listener, &PhaseListener::Late);
    StepPhysics(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(service.inFixedUpdate());
    // Asked of the service itself, since GameTime would report -1 with no locator.
    EXPECT_EQ(service.fixedFrameCount(), 0);
    // A single error across two steps: the fault is not logged again for each step, and two absent
    // runners share one message.
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    // The object's name is expected in quotes just before the text, as in 'Broken no late runner'
    // has no LateFixedUpdateRunner.
    EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "'Broken " + std::string(c.name) + "' " + c.missing));
    engine::DestroyNow(o);
  }
}

TEST_F(PhasesTest, ASecondServiceIsWarnedAboutAndTheLocatorKeepsTheRegisteredOne) {
  ServiceLocator& locator = AddLocator();
  FixedUpdateService& first = AddService(&locator, "Boot services");
  // Capture starts after the first service exists, so the one warning counted below belongs to the
  // second.
  engine::test::LogCapture logs;
  FixedUpdateService& second = AddService(nullptr, "Stray services");
  // Fatal on failure, because front() on an empty list is undefined.
  ASSERT_EQ(logs.Count(LogLevel::Warning), 1);
  const std::string warning = logs.Texts(LogLevel::Warning).front();
  // The warning has to name both objects, so that whoever reads the log can find the extra one and
  // the one it clashes with.
  EXPECT_NE(warning.find("'Stray services'"), std::string::npos) << warning;
  EXPECT_NE(warning.find("'Boot services'"), std::string::npos) << warning;
  // The second service still answers with itself; only the locator's answer stays with the first.
  EXPECT_EQ(second.instance(), &second);
  EXPECT_EQ(locator.GetService<FixedUpdateService>().Get(), &first);
}

}  // namespace
}  // namespace game
