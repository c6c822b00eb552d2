#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/delegate.h"
#include "framework/services/service_ref.h"
#include "framework/services/service_registration.h"

namespace game {

/// Where every subsystem finds the game's services, by exact type: a service registered under an interface
/// is found under that interface only (never under a base class or another interface it implements).
///
/// The locator sits on a boot-scene object that it keeps across scene loads; component services are moved
/// under it, so they survive scene changes with it. The locator that woke last is INSTANCE (one per Engine).
class ServiceLocator final : public engine::Component {
public:
  void Awake() override;

  /// The locator that woke last, as a handle (null when none lives).
  static engine::Ref<ServiceLocator> INSTANCE();
  static ServiceLocator* Get() { return INSTANCE().Get(); }
  /// True when INSTANCE is set and alive; callers that may run without the boot scene test this first.
  static bool isEnabled() { return Get() != nullptr; }

  /// The service registered under exactly T, or null.
  template <class T>
  ServiceRef<T> GetService() {
    ServiceRegistration* registration = FindRegistration(typeid(T));
    return registration != nullptr ? registration->GetService<T>(*this) : ServiceRef<T>();
  }

  /// Registers `registration` under T: asks it for its service (made or found now), moves a component
  /// service under the locator, and stores it, replacing an earlier entry of T. A registration that yields
  /// no service is logged as an error and not stored; false then.
  template <class T>
  bool RegisterService(ServiceRegistration& registration) {
    return RegisterService(typeid(T), registration);
  }
  bool RegisterService(const std::type_info& type, ServiceRegistration& registration);

  /// Detaches a component service to the scene root and removes T's entry; true when one was removed.
  template <class T>
  bool UnregisterService() {
    return UnregisterService(typeid(T));
  }
  bool UnregisterService(const std::type_info& type);

  /// A new object named `name` under the locator, carrying a new T.
  template <class T>
  T& AddPersistentComponent(const std::string& name) {
    return engine::SceneObject::Create(name, &Object()).template AddComponent<T>();
  }

  /// The live registration stored under exactly `type`, or null.
  ServiceRegistration* FindRegistration(const std::type_info& type) const;

private:
  struct Entry {
    ServiceRegistration* registration;
    ListenerLife life;   // the registration's own liveness (a component or a Trackable)
  };
  std::unordered_map<std::type_index, Entry> m_serviceRegistrationsByType;
};

}  // namespace game
