#pragma once

#include "framework/events/delegate.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"

namespace game {

/// A registration (group 1) whose service is what the locator already holds under P, seen as I.
template <class I, class P>
class ProxyServiceRegistration : public ServiceRegistration, public Trackable {
public:
  int RegistrationGroup() const override { return 1; }
  void SetServiceRegistration(ServiceLoader& loader) override { loader.SetServiceRegistration<I>(*this); }
  void RegisterService(ServiceLocator& toLocator) override { toLocator.RegisterService<I>(*this); }
  bool UnregisterService(ServiceLocator& toLocator) override { return toLocator.UnregisterService<I>(); }
  /// The proxied service is initialised by its own registration.
  void InitService(ServiceLocator&) override {}

  const std::type_info& RegistrationInterface() const override { return typeid(I); }
  ServiceSlot GetServiceSlot(ServiceLocator& locator) override {
    if (m_service.Get() == nullptr) m_service = locator.GetService<P>().template As<I>();
    I* service = m_service.Get();
    if (service == nullptr) return {};
    ServiceSlot slot{static_cast<void*>(service), nullptr, m_service.ComponentHandle(), {}};
    if (!m_service.IsPlain()) slot.component = dynamic_cast<engine::Component*>(service);
    else slot.owner = m_service.Owner();
    return slot;
  }

private:
  ServiceRef<I> m_service;   // cached when the proxied service is an I
};

}  // namespace game
