#pragma once

#include <memory>
#include <string>

#include "core/controllers/base_box_controller.h"
#include "core/controllers/skinned_rigid_box.h"
#include "engine/core/reflect/layer_mask.h"

namespace engine {
class FieldSink;
}

namespace game {

class PauseEvent;

/// The character controller of the hero and of every walking enemy: a component next to a box collider
/// and a rigid body that forwards the contract to its SkinnedRigidBox. It moves the box once per physics
/// step by its velocity and freezes on pause (the hero only when the pause says so).
///
/// Order within a physics step, which moving platforms rely on: the controllers move in their physics-step
/// hook; a platform moves after them, collects its riders by "HandleHit", drops them in the early phase and
/// carries the hero by the mean displacement once in the late phase.
class RigidbodySkinnedBoxController final : public BaseBoxController {
public:
  void Fields(engine::FieldSink& f);

  ICharacterController* baseController() const override { return m_rigidBox.get(); }
  IBox* baseBox() const override { return m_rigidBox.get(); }
  /// The inner controller; null when the object has no box collider.
  SkinnedRigidBox* rigidBox() const { return m_rigidBox.get(); }

  bool allowSteps() const { return m_allowSteps; }
  /// What a template authors in m_allowSteps; reaches the inner controller at once.
  void SetAllowSteps(bool value);
  engine::Vec2 velocityDisplay() const { return m_velocityDisplay; }
  const std::string& lastThingBlockingName() const { return m_lastThingBlockingName; }

  /// Freezes or thaws this controller for a pause: the hero's controller freezes only when the pause
  /// freezes the hero too.
  void HandlePauseEvent(const PauseEvent& e);

protected:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

private:
  engine::LayerMask m_collisionLayers{static_cast<std::uint32_t>(SkinnedRigidBox::DEFAULT_MASK)};
  bool m_allowSteps = false;
  std::unique_ptr<SkinnedRigidBox> m_rigidBox;
  bool m_listening = false;
  engine::Vec2 m_velocityDisplay{};                // read-only copies, refreshed after every physics step
  std::string m_lastThingBlockingName;
  engine::Ref<engine::SceneObject> m_lastThingBlocking;
};

}  // namespace game
