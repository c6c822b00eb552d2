#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/events/delegate.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"

namespace game {

/// A registration made in code (group 0) whose service is made on first use: a component type gets a new
/// scene object named with the simple type name of I, a plain type is constructed and owned here.
template <class I, class Concrete>
  requires std::derived_from<Concrete, I>
class FactoryServiceRegistration : public ServiceRegistration, public Trackable {
public:
  virtual ~FactoryServiceRegistration() = default;

  int RegistrationGroup() const override { return 0; }
  void SetServiceRegistration(ServiceLoader& loader) override { loader.SetServiceRegistration<I>(*this); }
  void RegisterService(ServiceLocator& toLocator) override { toLocator.RegisterService<I>(*this); }
  bool UnregisterService(ServiceLocator& toLocator) override { return toLocator.UnregisterService<I>(); }
  void InitService(ServiceLocator& serviceLocator) override {
    if (auto* init = dynamic_cast<AutoInitService*>(Service())) init->InitService(serviceLocator);
  }

  const std::type_info& RegistrationInterface() const override { return typeid(I); }
  ServiceSlot GetServiceSlot(ServiceLocator&) override {
    I* service = Service();
    if (service == nullptr) return {};
    if constexpr (std::is_base_of_v<engine::Component, Concrete>) {
      auto* component = static_cast<engine::Component*>(static_cast<Concrete*>(service));
      return ServiceSlot{static_cast<void*>(service), component, component->GetHandle(), {}};
    } else {
      return ServiceSlot{static_cast<void*>(service), nullptr, {}, m_owned};
    }
  }

protected:
  /// A hook for subclasses that set the new service up; returns its argument by default.
  virtual Concrete* ConfigureService(Concrete* service) { return service; }

private:
  I* Service() {
    if constexpr (std::is_base_of_v<engine::Component, Concrete>) {
      if (Concrete* live = m_component.Get()) return live;
      if (m_made) return nullptr;   // the made component was destroyed: the service is gone
      m_made = true;
      engine::SceneObject& object = engine::SceneObject::Create(engine::SimpleTypeName<I>());
      m_component = engine::Ref<Concrete>(ConfigureService(&object.AddComponent<Concrete>()));
      return m_component.Get();
    } else {
      if (!m_made) {
        m_made = true;
        m_owned = std::make_shared<Concrete>();
        if (ConfigureService(m_owned.get()) == nullptr) m_owned.reset();
      }
      return m_owned.get();
    }
  }

  std::conditional_t<std::is_base_of_v<engine::Component, Concrete>, engine::Ref<Concrete>, char> m_component{};
  std::shared_ptr<Concrete> m_owned;   // plain services only
  bool m_made = false;
};

}  // namespace game
