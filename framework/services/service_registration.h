#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/scene/handle.h"
#include "framework/services/service_ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class ServiceLoader;
class ServiceLocator;

/// What a registration yields as its service, before it is seen as the asked type: a pointer to the
/// registration interface, and what tells whether it still lives.
struct ServiceSlot {
  void* service = nullptr;                  // points to a RegistrationInterface
  engine::Component* component = nullptr;   // the service's component, for component services
  engine::Handle handle;                    // the component's handle
  std::weak_ptr<const void> owner;          // for plain services: the registration's ownership

  bool IsNull() const { return service == nullptr; }
};

/// One registration of a service under its interface type. The loader collects registrations, the locator
/// keeps them, and every lookup goes through one.
class ServiceRegistration {
public:
  /// The component registrations and the plain ones (Trackables): the locator and the loader skip one
  /// that has died.
  using ImplementedByComponentOrTrackable = void;

  virtual ~ServiceRegistration() = default;

  /// Lower groups are initialised first.
  virtual int RegistrationGroup() const = 0;
  /// Enters this registration into `loader` under its interface type.
  virtual void SetServiceRegistration(ServiceLoader& loader) = 0;
  /// Registers this registration with `toLocator` under its interface type.
  virtual void RegisterService(ServiceLocator& toLocator) = 0;
  /// Removes its interface type from `toLocator`; true when an entry was removed.
  virtual bool UnregisterService(ServiceLocator& toLocator) = 0;
  /// Initialises the service.
  virtual void InitService(ServiceLocator& serviceLocator) = 0;

  /// The type the service is registered and looked up under.
  virtual const std::type_info& RegistrationInterface() const = 0;
  /// The service (made or found on first use), as a pointer to the registration interface.
  virtual ServiceSlot GetServiceSlot(ServiceLocator& locator) = 0;
  /// What names the registration in log lines (its object's name for a component, else its type).
  virtual std::string Describe() const;

  /// The service as T: null when there is none or T is not the registration interface.
  template <class T>
  ServiceRef<T> GetService(ServiceLocator& locator) {
    if (typeid(T) != RegistrationInterface()) return {};
    const ServiceSlot slot = GetServiceSlot(locator);
    if (slot.IsNull()) return {};
    T* service = static_cast<T*>(slot.service);
    if (slot.component != nullptr) return ServiceRef<T>(service, slot.handle);
    return ServiceRef<T>(service, slot.owner);
  }
};

}  // namespace game
