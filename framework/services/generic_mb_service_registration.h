#pragma once

#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/mb_service_registration.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"

namespace game {

/// The usual registration: the service is the component of type I on the registration's own object,
/// found on first use and kept as a handle. The game's registration components derive from it.
template <class I>
class GenericMBServiceRegistration : public MBServiceRegistration {
public:
  void SetServiceRegistration(ServiceLoader& loader) override { loader.SetServiceRegistration<I>(*this); }
  void RegisterService(ServiceLocator& toLocator) override { toLocator.RegisterService<I>(*this); }
  bool UnregisterService(ServiceLocator& toLocator) override { return toLocator.UnregisterService<I>(); }
  /// Calls the service's InitService when it is an AutoInitService.
  void InitService(ServiceLocator& serviceLocator) override {
    if (auto* init = dynamic_cast<AutoInitService*>(Find())) init->InitService(serviceLocator);
  }

  const std::type_info& RegistrationInterface() const override { return typeid(I); }
  ServiceSlot GetServiceSlot(ServiceLocator&) override {
    I* service = Find();
    if (service == nullptr) return {};
    engine::Component* component = dynamic_cast<engine::Component*>(service);
    if (component == nullptr) return {};
    return ServiceSlot{static_cast<void*>(service), component, component->GetHandle(), {}};
  }

private:
  I* Find() {
    if (I* cached = m_service.Get()) return cached;
    I* found = Object().template GetComponent<I>();
    if (found != nullptr) m_service = engine::Ref<I>(found);
    return found;
  }

  engine::Ref<I> m_service;   // found on first use
};

}  // namespace game
