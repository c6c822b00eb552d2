#pragma once

#include "engine/core/scene/component.h"
#include "framework/services/service_registration.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A registration set up as a component on a boot-scene object, with its group set in the scene.
class MBServiceRegistration : public engine::Component, public ServiceRegistration {
public:
  void Fields(engine::FieldSink& f);

  int RegistrationGroup() const override { return m_registrationGroup; }
  /// Fluent: returns this registration.
  MBServiceRegistration& SetRegistrationGroup(int group) {
    m_registrationGroup = group;
    return *this;
  }
  /// Names the registration's object.
  std::string Describe() const override;

protected:
  int m_registrationGroup = 0;   // scene value; lower groups initialise first
};

}  // namespace game
