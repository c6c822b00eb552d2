// The service registry: group order, duplicates, exact-type lookup, the three registration kinds, where
// component services end up, and loads that always complete.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/transform.h"
#include "framework/services/factory_service_registration.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/proxy_service_registration.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Calls = std::vector<std::string>;

/// What every test service records its initialisation into.
inline std::vector<std::string>* g_inits = nullptr;

// Deliberately neither a component nor an AutoInitService, so a service registered under it can be
// initialised only through the object behind it.
class IGreeter {
public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

/// A service component; the object's name tells the initialisation apart.
class Greeter : public engine::Component, public IGreeter, public AutoInitService {
public:
  std::string Greet() const override { return "hello from " + Name(); }
  // The name is recorded before the throw, so a failing service still leaves a trace that its
  // initialisation was tried.
  void InitService(ServiceLocator&) override {
    if (g_inits) g_inits->push_back(Name());
    if (fail) throw std::runtime_error("corrupt save");
  }
  // Set it after AddService and before the load; it is read only when InitService runs.
  bool fail = false;
};
// Adds nothing to Greeter but a type of its own, which is enough to get a separate entry in the
// locator.
class LoudGreeter final : public Greeter {};
// Counter and Timer exist to be distinct types: two registrations of one type would replace each
// other instead of standing side by side.
class Counter final : public engine::Component, public AutoInitService {
public:
  void InitService(ServiceLocator&) override {
    if (g_inits) g_inits->push_back(Name());
  }
};
class Timer final : public engine::Component, public AutoInitService {
public:
  void InitService(ServiceLocator&) override {
    if (g_inits) g_inits->push_back(Name());
  }
};

using GreeterRegistration = GenericMBServiceRegistration<Greeter>;
using IGreeterRegistration = GenericMBServiceRegistration<IGreeter>;
using CounterRegistration = GenericMBServiceRegistration<Counter>;
using TimerRegistration = GenericMBServiceRegistration<Timer>;
using LoudRegistration = GenericMBServiceRegistration<LoudGreeter>;

class ServiceRegistryTest : public engine::test::EngineTest {
protected:
  // The locator is created first and becomes the current instance as it wakes. The loader sits on
  // another object and finds it through that instance, not through a pointer passed here.
  ServiceRegistryTest() {
    g_inits = &m_inits;
    engine::SceneObject& boot = engine::SceneObject::Create("Services");
    m_locator = &boot.AddComponent<ServiceLocator>();
    m_loader = &engine::SceneObject::Create("Loader").AddComponent<PixelServiceLoader>();
  }
  // m_inits is destroyed right after this body, while the engine in the base class is torn down
  // later, so the global is cleared before the list goes.
  ~ServiceRegistryTest() override { g_inits = nullptr; }

  /// An object carrying service S and its registration R with `group`, entered in the loader's array.
  template <class S, class R>
  S& AddService(const std::string& name, int group = 0) {
    // Service and registration share one object, because a registration looks for its service on
    // the object it sits on. The array keeps the order of the calls, which decides between equal
    // groups.
    engine::SceneObject& o = engine::SceneObject::Create(name);
    S& service = o.AddComponent<S>();
    R& registration = o.AddComponent<R>();
    registration.SetRegistrationGroup(group);
    m_loader->engineConfiguredServices().push_back(engine::Ref<MBServiceRegistration>(&registration));
    return service;
  }

  std::vector<std::string> m_inits;
  ServiceLocator* m_locator = nullptr;
  ServiceLoader* m_loader = nullptr;
};

// Array: Inventory 5000, empty, ItemDatabase -1, Inventory2 0, placed after Clock 0, then Loud 0.
// Inventory2 replaces Inventory, leaving four entries. Sorting by group puts -1 first and then the
// three zeros; the 5000 leaves with the registration that carried it.
TEST_F(ServiceRegistryTest, LoadsInGroupOrderWithDuplicatesAndEmptySlots) {
  engine::test::LogCapture capture;
  AddService<Greeter, GreeterRegistration>("Inventory", 5000);
  m_loader->engineConfiguredServices().push_back(nullptr);   // an empty slot is skipped
  AddService<Counter, CounterRegistration>("ItemDatabase", -1);
  AddService<Timer, TimerRegistration>("Clock", 0);
  Greeter& later = AddService<Greeter, GreeterRegistration>("Inventory2", 0);   // same type: later wins
  AddService<LoudGreeter, LoudRegistration>("Loud", 0);
  m_loader->LoadServices(false);

  // Inventory2 took Inventory's map position (first) but brings its own group, 0: among group 0 the map
  // order is Greeter's entry, then Timer, then LoudGreeter.
  EXPECT_EQ(m_inits, (Calls{"ItemDatabase", "Inventory2", "Clock", "Loud"}));
  // Compares addresses, since both greeters have the same type and only the object tells which
  // registration won.
  EXPECT_EQ(m_locator->GetService<Greeter>().Get(), &later);
  EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "'game::(anonymous namespace)::Greeter'"));
  EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "object 'Inventory' is replaced by object 'Inventory2'"));
  EXPECT_TRUE(m_loader->ServicesLoaded());

  m_inits.clear();
  m_loader->LoadServices(false);   // loaded: nothing again
  EXPECT_TRUE(m_inits.empty());
  // With true the load is repeated although it has completed, and each of the four surviving
  // services is initialised once more.
  m_loader->LoadServices(true);
  EXPECT_EQ(m_inits.size(), 4u);
}

// Array groups 5000, -1, 0, 0 sort to -1, 0, 0, 5000. G0a stays ahead of G0b, so the sort has to
// be stable.
TEST_F(ServiceRegistryTest, EqualGroupsKeepArrayOrder) {
  AddService<Greeter, GreeterRegistration>("G5000", 5000);
  AddService<Counter, CounterRegistration>("Gm1", -1);
  AddService<Timer, TimerRegistration>("G0a", 0);
  AddService<LoudGreeter, LoudRegistration>("G0b", 0);
  m_loader->LoadServices(false);
  EXPECT_EQ(m_inits, (Calls{"Gm1", "G0a", "G0b", "G5000"}));
}

// The key is the exact type given at registration. A LoudGreeter is also a Greeter and an
// IGreeter, yet asking for either finds nothing.
TEST_F(ServiceRegistryTest, LookupIsByExactTypeOnly) {
  LoudGreeter& loud = AddService<LoudGreeter, LoudRegistration>("Loud");
  m_loader->LoadServices(false);
  EXPECT_EQ(m_locator->GetService<LoudGreeter>().Get(), &loud);
  EXPECT_EQ(m_locator->GetService<Greeter>(), nullptr) << "base class";
  EXPECT_EQ(m_locator->GetService<IGreeter>(), nullptr) << "interface";
  // Unregistering an unknown type reports false and must leave the other entries alone, which the
  // repeated lookup below checks.
  EXPECT_FALSE(m_locator->UnregisterService<Counter>()) << "never registered";
  EXPECT_EQ(m_locator->GetService<LoudGreeter>().Get(), &loud);
}

// The reverse of the exact-type rule: the object is a Greeter, but its registration names
// IGreeter, so only the interface finds it.
TEST_F(ServiceRegistryTest, AServiceRegisteredUnderItsInterfaceIsFoundThere) {
  Greeter& greeter = AddService<Greeter, IGreeterRegistration>("Greeter");
  m_loader->LoadServices(false);
  ServiceRef<IGreeter> found = m_locator->GetService<IGreeter>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Greet(), "hello from Greeter");
  EXPECT_EQ(m_locator->GetService<Greeter>(), nullptr);
  // InitService still ran, although the registered type does not declare it.
  EXPECT_EQ(m_inits, (Calls{"Greeter"}));
  (void)greeter;
}

TEST_F(ServiceRegistryTest, ComponentServicesMoveUnderTheLocatorAndSurviveASceneLoad) {
  m_engine.Scenes().SetBuildList({"init", "next"});
  // The builder adds nothing and reports success, so whatever exists after the load was carried
  // over from before it.
  m_engine.Scenes().SetBuilder([](engine::Scene&, const std::string&, int) { return true; });
  Greeter& greeter = AddService<Greeter, GreeterRegistration>("Greeter");
  // This service already lives on the locator's object. Moving it would mean parenting that object
  // to itself, so it has to be left in place.
  Counter& own = m_locator->Object().AddComponent<Counter>();   // a service on the locator's own object
  CounterRegistration& ownRegistration = m_locator->Object().AddComponent<CounterRegistration>();
  m_loader->engineConfiguredServices().push_back(engine::Ref<MBServiceRegistration>(&ownRegistration));
  m_loader->LoadServices(false);

  EXPECT_EQ(greeter.GetTransform().Parent(), &m_locator->GetTransform());
  EXPECT_EQ(own.GetTransform().Parent(), nullptr) << "stays on the locator's object";
  m_engine.Scenes().LoadScene("next");
  // The load is not finished when LoadScene returns; stepping frames lets it happen before the
  // lookups.
  Step(2);
  ServiceRef<Greeter> after = m_locator->GetService<Greeter>();
  // Same address as before the load: the service survived and was not built a second time.
  EXPECT_EQ(after.Get(), &greeter);
  EXPECT_EQ(m_locator->GetService<Counter>().Get(), &own);

  // Unregistering removes the entry and undoes the move, but it does not destroy the service,
  // whose transform is still read here.
  EXPECT_TRUE(m_locator->UnregisterService<Greeter>());
  EXPECT_EQ(greeter.GetTransform().Parent(), nullptr) << "detached to the root";
  EXPECT_EQ(m_locator->GetService<Greeter>(), nullptr);
}

// Registration normally parents the service's object to the locator. Here the locator is already a
// child of that object, so the move would close a loop in the hierarchy.
TEST_F(ServiceRegistryTest, AServiceOnAnAncestorOfTheLocatorIsNotMovedBelowIt) {
  engine::SceneObject& top = engine::SceneObject::Create("Top");
  Greeter& greeter = top.AddComponent<Greeter>();
  GreeterRegistration& registration = top.AddComponent<GreeterRegistration>();
  m_locator->GetTransform().SetParent(&top.GetTransform());
  // Registers straight with the locator, without a loader, so the result of this single step can
  // be checked.
  EXPECT_TRUE(m_locator->RegisterService<Greeter>(registration));
  EXPECT_EQ(m_locator->GetTransform().Parent(), &top.GetTransform());
  EXPECT_EQ(top.GetTransform().Parent(), nullptr);
  EXPECT_EQ(m_locator->GetService<Greeter>().Get(), &greeter);
}

// A ServiceRef does not keep its service alive. Both a handle taken earlier and a fresh lookup
// must read null, although nobody unregistered the service.
TEST_F(ServiceRegistryTest, AHandleReadsNullOnceTheServiceIsDestroyed) {
  Greeter& greeter = AddService<Greeter, GreeterRegistration>("Greeter");
  m_loader->LoadServices(false);
  ServiceRef<Greeter> kept = m_locator->GetService<Greeter>();
  ASSERT_NE(kept, nullptr);
  // Destroys at once instead of at a later frame, so the handle can be checked without a step.
  engine::DestroyNow(greeter.Object());
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(m_locator->GetService<Greeter>(), nullptr);
}

/// A plain service made by a factory registration.
class PlainCounter final : public AutoInitService {
public:
  // It has no object and therefore no name to record, so it counts its calls.
  void InitService(ServiceLocator&) override { ++inits; }
  int inits = 0;
};

/// A loader whose factory registrations are made in code.
class CodeLoader final : public ServiceLoader {
public:
  // The registrations are members, so they live as long as the loader that uses them.
  FactoryServiceRegistration<Timer, Timer> timer;
  FactoryServiceRegistration<PlainCounter, PlainCounter> plain;
  // Asking for IGreeter is to yield the registered Greeter, without a second instance.
  ProxyServiceRegistration<IGreeter, Greeter> proxy;

protected:
  void DoSetFactoryServiceRegistrations() override {
    timer.SetServiceRegistration(*this);
    plain.SetServiceRegistration(*this);
  }
  // A proxy asks the locator for its target when it registers, so it is entered after the target.
  void DoSetEngineServiceRegistrations() override {
    // The base version enters the array filled from outside, which holds the Greeter registration.
    // Entering the proxy before this call would put it ahead of its target.
    ServiceLoader::DoSetEngineServiceRegistrations();
    proxy.SetServiceRegistration(*this);
  }
};

// Three ways to supply a service in one load: Timer and PlainCounter are made by factories,
// Greeter is found on its object, and IGreeter leads to that same Greeter.
TEST_F(ServiceRegistryTest, FactoryAndProxyRegistrations) {
  CodeLoader& loader = engine::SceneObject::Create("CodeLoader").AddComponent<CodeLoader>();
  engine::SceneObject& g = engine::SceneObject::Create("Greeter");
  Greeter& greeter = g.AddComponent<Greeter>();
  GreeterRegistration& greeterRegistration = g.AddComponent<GreeterRegistration>();
  loader.engineConfiguredServices().push_back(engine::Ref<MBServiceRegistration>(&greeterRegistration));
  loader.LoadServices(false);

  EXPECT_EQ(loader.timer.RegistrationGroup(), 0);
  // Factories default to group 0 and the proxy to 1, so the group order also places the proxy
  // behind a target in group 0.
  EXPECT_EQ(loader.proxy.RegistrationGroup(), 1);
  ServiceRef<Timer> timer = m_locator->GetService<Timer>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Name(), "Timer") << "a new object named with the simple type name";
  EXPECT_EQ(timer->GetTransform().Parent(), &m_locator->GetTransform());

  ServiceRef<PlainCounter> plain = m_locator->GetService<PlainCounter>();
  ASSERT_NE(plain, nullptr);
  // Without an object it cannot be parented to the locator, yet it is initialised like the
  // component services.
  EXPECT_EQ(plain->inits, 1);

  ServiceRef<IGreeter> proxied = m_locator->GetService<IGreeter>();
  ASSERT_NE(proxied, nullptr);
  // Greeter has several bases, so its IGreeter part may lie at another address than the object;
  // both sides are compared as IGreeter pointers.
  EXPECT_EQ(proxied.Get(), static_cast<IGreeter*>(&greeter));
  // Code registrations come first in map order; the proxy initialises nothing, so Greeter runs once.
  EXPECT_EQ(m_inits, (Calls{"Timer", "Greeter"}));
}

/// A registration whose object carries no service.
using MissingRegistration = GenericMBServiceRegistration<Counter>;

// Two of three registrations fail: one has no Counter on its object, the other throws while
// initialising. Clock, in the later group 1, must still be reached and the load must count as
// done.
TEST_F(ServiceRegistryTest, AFailedLoadIsLoggedOnceAndCompletes) {
  engine::test::LogCapture capture;
  engine::SceneObject& empty = engine::SceneObject::Create("NoService");
  MissingRegistration& missing = empty.AddComponent<MissingRegistration>();
  m_loader->engineConfiguredServices().push_back(engine::Ref<MBServiceRegistration>(&missing));
  Greeter& broken = AddService<Greeter, GreeterRegistration>("BrokenSave", 0);
  broken.fail = true;
  AddService<Timer, TimerRegistration>("Clock", 1);

  // The start-up component asks again every frame until the load completes.
  for (int frame = 0; frame < 11; ++frame) m_loader->LoadServices(false);

  // Failures do not keep the loader unloaded. Otherwise the eleven calls would repeat the
  // initialisations and log the two errors each time.
  EXPECT_TRUE(m_loader->ServicesLoaded());
  EXPECT_EQ(m_inits, (Calls{"BrokenSave", "Clock"})) << "each InitService once";
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.Has(LogLevel::Error,
                          "Exception -> ServiceRegistration returns null for registered interface "
                          "'game::(anonymous namespace)::Counter'"));
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "corrupt save"));
  // A registration that yields null leaves no entry behind.
  EXPECT_EQ(m_locator->GetService<Counter>(), nullptr);
  EXPECT_NE(m_locator->GetService<Greeter>(), nullptr) << "a service whose init failed stays registered";
}

/// A registration whose unregistering fails.
class ThrowingRegistration final : public GenericMBServiceRegistration<Timer> {
public:
  // Throws instead of calling the base version, so nothing removes the Timer from the locator.
  bool UnregisterService(ServiceLocator&) override { throw std::runtime_error("cannot let go"); }
};

// The failing registration comes first in the array. Counter is released after it, which shows
// that the exception ends one registration's turn and not the whole unload.
TEST_F(ServiceRegistryTest, UnloadGoesOnPastAFailingRegistration) {
  engine::test::LogCapture capture;
  AddService<Timer, ThrowingRegistration>("Clock");
  AddService<Counter, CounterRegistration>("Counter");
  m_loader->LoadServices(false);
  m_loader->UnloadServices();
  // The loader counts as unloaded even though one service could not be released, so a later load
  // is possible.
  EXPECT_FALSE(m_loader->ServicesLoaded());
  EXPECT_TRUE(capture.Has(LogLevel::Error, "cannot let go"));
  EXPECT_EQ(m_locator->GetService<Counter>(), nullptr);
  EXPECT_NE(m_locator->GetService<Timer>(), nullptr);
}

// Waking a locator makes it the current instance, replacing the one the fixture made.
TEST_F(ServiceRegistryTest, TheLastWokenLocatorIsTheInstance) {
  EXPECT_EQ(ServiceLocator::Get(), m_locator);
  EXPECT_TRUE(m_locator->Object().IsPersistent());
  ServiceLocator& second = engine::SceneObject::Create("Second").AddComponent<ServiceLocator>();
  EXPECT_EQ(ServiceLocator::Get(), &second);
  // The loader follows the current instance; it does not hold on to the locator it first met.
  EXPECT_EQ(m_loader->Locator(), &second);
  engine::DestroyNow(second.Object());
  // Destroying the current locator does not bring back the earlier one, although that one is still
  // alive.
  EXPECT_FALSE(ServiceLocator::isEnabled());
  // Called through a direct pointer, the first locator still works without being the instance: it
  // makes a new object for the component and parents it to itself.
  Counter& made = m_locator->AddPersistentComponent<Counter>("Extra");
  EXPECT_EQ(made.GetTransform().Parent(), &m_locator->GetTransform());
}

}  // namespace
}  // namespace game
