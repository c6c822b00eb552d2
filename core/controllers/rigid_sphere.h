#pragma once

#include "core/controllers/collider_character_controller.h"
#include "core/controllers/i_character_controller.h"
#include "core/controllers/i_sphere.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// The logic of the sphere controller. Partial on purpose: it reports probes and velocity and can snap
/// to the ground, but Move, Unstick and most hit lists only log that they are not implemented.
class RigidSphere final : public ColliderCharacterController<ICharacterController, engine::SphereCollider>,
                          public ISphere {
public:
  static constexpr float TERRAIN_CHECK_DISTANCE = 0.001f;

  explicit RigidSphere(engine::SphereCollider& collider);

  engine::Vec2 position() const override;
  void SetPosition(engine::Vec2 value) override;
  float height() const override { return 2.0f * radius(); }
  void SetHeight(float value) override;
  float width() const override { return 2.0f * radius(); }
  void SetWidth(float value) override { SetHeight(value); }
  bool enabled() const override { return m_enabled; }
  void SetEnabled(bool value) override;
  /// The stored value while the body is kinematic, the body's velocity otherwise.
  engine::Vec2 velocity() const override;
  void SetVelocity(engine::Vec2 value) override;
  void SetLocalVelocity(engine::Vec2 value) override { SetVelocity(value); }
  engine::Bounds bounds() const override;
  engine::Bounds physxBounds() const override { return bounds(); }
  float terrainCheckDistance() const override { return TERRAIN_CHECK_DISTANCE; }
  bool hitBelow() const override { return SphereHelper::HitBelow(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
  bool hitAbove() const override { return SphereHelper::HitAbove(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
  bool hitRight() const override { return SphereHelper::HitRight(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
  bool hitLeft() const override { return SphereHelper::HitLeft(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
  bool HitBelowLeft(int layerMask) const override;
  bool HitBelowRight(int layerMask) const override;
  int GetBottomHits(int layerMask, std::vector<engine::RaycastHit>& hits) const override;
  std::vector<engine::RaycastHit> GetLeftHits(int layerMask) const override;
  std::vector<engine::RaycastHit> GetRightHits(int layerMask) const override;
  std::vector<engine::RaycastHit> GetLeftHits(float distance, int layerMask) const override;
  std::vector<engine::RaycastHit> GetRightHits(float distance, int layerMask) const override;
  int GetBottomHits(std::vector<engine::RaycastHit>& hits) const override;
  std::vector<engine::RaycastHit> GetTopHits() const override;
  std::vector<engine::RaycastHit> GetLeftHits() const override;
  std::vector<engine::RaycastHit> GetRightHits() const override;
  /// Moves the body (a kinematic move) so that its bottom rests on the nearest ground within radius + 0.5.
  void GoToGround() override;
  void Move(engine::Vec2 displacement) override;
  void Unstick() override;

  // --- ISphere ---
  engine::Transform& transform() const override;
  float radius() const override;
  engine::Vec2 center() const override;

  std::vector<engine::RaycastHit> GetBottomHits(float distance, int layerMask) const {
    return SphereHelper::GetBottomHits(*this, distance, layerMask);
  }
  void UpdatePreviousPosition() { m_positionLastFrame = position(); }

private:
  void NotImplemented() const;

  bool m_enabled = true;
  engine::Vec2 m_velocity{};
};

}  // namespace game
