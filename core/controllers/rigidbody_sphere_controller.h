#pragma once

#include <memory>

#include "core/controllers/base_controller.h"
#include "core/controllers/rigid_sphere.h"

namespace engine {
class FieldSink;
}

namespace game {

class FixedUpdateService;

/// A character controller for a spherical body, next to a sphere collider and a rigid body. Partial:
/// see RigidSphere. While enabled it records its position at the start of every physics step.
class RigidbodySphereController final : public BaseController {
public:
  void Fields(engine::FieldSink&) {}
  ICharacterController* baseController() const override { return m_sphere.get(); }
  RigidSphere* sphere() const { return m_sphere.get(); }
  /// The early-phase hook while enabled: the sphere's positionLastFrame.
  void UpdatePreviousPosition() {
    if (m_sphere != nullptr) m_sphere->UpdatePreviousPosition();
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  std::unique_ptr<RigidSphere> m_sphere;
  engine::Ref<FixedUpdateService> m_fixedUpdateService;
  bool m_subscribed = false;
  engine::Vec2 m_debugVelocityDisplay{};
};

}  // namespace game
