#pragma once

#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "framework/services/mb_service_registration.h"
#include "framework/services/service_registration.h"

namespace engine {
class FieldSink;
}

namespace game {

class ServiceLocator;

/// Collects the boot scene's service registrations, registers them with the locator and initialises them
/// in registration-group order (lower first; equal groups keep the order in which their types were first
/// entered), once per load.
///
/// A load always completes: a registration that yields no service is logged and skipped, an InitService
/// that throws is logged and the others still run, so each service is initialised exactly once per load.
class ServiceLoader : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Loads when `forceReload` or when no load has completed yet; otherwise does nothing.
  void LoadServices(bool forceReload);
  /// When loaded: unregisters every service and forgets the registrations.
  void UnloadServices();
  bool ServicesLoaded() const { return m_servicesLoaded; }

  /// The scene's locator when set, else ServiceLocator::INSTANCE, which is then kept.
  ServiceLocator* Locator();
  ServiceLocator* serviceLocator() const { return m_serviceLocator.Get(); }
  void SetServiceLocator(ServiceLocator* locator);

  /// Enters `registration` under T. A later registration of the same T replaces the earlier one at the
  /// earlier one's position, with a warning naming both.
  template <class T>
  void SetServiceRegistration(ServiceRegistration& registration) {
    SetServiceRegistration(typeid(T), registration);
  }
  void SetServiceRegistration(const std::type_info& type, ServiceRegistration& registration);

  /// The registrations set in the scene, in array order; empty entries are skipped.
  std::vector<engine::Ref<MBServiceRegistration>>& engineConfiguredServices() { return m_engineConfiguredServices; }

protected:
  virtual void SetServiceRegistrations();
  /// Registrations made in code; empty here.
  virtual void DoSetFactoryServiceRegistrations() {}
  virtual void DoSetEngineServiceRegistrations();
  virtual void RegisterServices();
  virtual void InitializeServices();
  /// Runs after every service is initialised; empty here.
  virtual void DoStartServices() {}
  virtual void UnregisterServices();

  struct Entry {
    std::type_index type;
    ServiceRegistration* registration;
    ListenerLife life;
  };
  /// Live registrations in map order.
  std::vector<ServiceRegistration*> Registrations() const;

  engine::Ref<ServiceLocator> m_serviceLocator;                            // optional, set in the scene
  std::vector<engine::Ref<MBServiceRegistration>> m_engineConfiguredServices;   // set in the scene
  std::vector<Entry> m_serviceRegistrationsByType;   // ordered by first entry of each type
  bool m_servicesLoaded = false;
};

/// The loader the game's boot scene uses.
class PixelServiceLoader final : public ServiceLoader {
protected:
  void DoSetFactoryServiceRegistrations() override {}
  void DoStartServices() override {}
};

/// A second loader kept for tools' scenes; it sets up no app controller.
class SkeletonServiceLoader final : public ServiceLoader {
public:
  void SetupAppController() {}

protected:
  void DoSetFactoryServiceRegistrations() override {}
};

}  // namespace game
