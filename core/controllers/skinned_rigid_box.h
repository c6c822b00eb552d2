#pragma once

#include <string>
#include <vector>

#include "core/controllers/collider_character_controller.h"
#include "core/controllers/i_box_character_controller.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/box_collider.h"

namespace engine {
class Rigidbody;
class Transform;
class Collision;
}  // namespace engine

namespace game {

/// The logic of the skinned box controller: a kinematic box that moves itself by its velocity once per
/// physics step, slides along floors and ceilings, climbs and follows slopes, steps up small ledges,
/// keeps a skin of clearance from everything of its collision mask and tells each blocking object
/// "HandleHit". Owned by RigidbodySkinnedBoxController, which forwards the contract to it.
class SkinnedRigidBox final : public ColliderCharacterController<IBoxCharacterController, engine::BoxCollider> {
public:
  static constexpr float SKIN_WIDTH = 0.0225f;
  static constexpr float TERRAIN_CHECK_DISTANCE = 0.0515f;
  static constexpr float STEP_HEIGHT = 0.25f;
  static constexpr float STEP_DOWN_DISTANCE = 0.2725f;
  static constexpr float GROUND_SEARCH_DISTANCE = 5.0f;
  static constexpr float ZERO_MOVE_SQR = 1e-5f * 1e-5f;
  static constexpr int DEFAULT_MASK = 0x10010500;
  static constexpr float MIN_COLLIDER_DEPTH = 255.0f;

  SkinnedRigidBox(engine::BoxCollider& collider, int mask, bool allowSteps);

  // --- ICharacterController (the collider, axes, mask and contact event come from the base) ---
  engine::Vec2 position() const override;
  /// Dropped while disabled and below the zero-move threshold; writes the transform at z = 0.
  void SetPosition(engine::Vec2 value) override;
  float height() const override;
  void SetHeight(float value) override;
  float width() const override;
  void SetWidth(float value) override;
  bool enabled() const override { return m_enabled; }
  void SetEnabled(bool value) override;
  engine::Vec2 velocity() const override { return m_DEBUGVelocity; }
  void SetVelocity(engine::Vec2 value) override { m_DEBUGVelocity = value; }
  void SetLocalVelocity(engine::Vec2 value) override { m_DEBUGVelocity = value; }
  engine::Bounds bounds() const override;
  engine::Bounds physxBounds() const override;
  float terrainCheckDistance() const override { return TERRAIN_CHECK_DISTANCE; }
  bool hitBelow() const override;
  bool hitAbove() const override;
  bool hitRight() const override;
  bool hitLeft() const override;
  bool HitBelowLeft(int layerMask) const override;
  bool HitBelowRight(int layerMask) const override;
  int GetBottomHits(int layerMask, std::vector<engine::RaycastHit>& hits) const override;
  std::vector<engine::RaycastHit> GetLeftHits(int layerMask) const override;
  std::vector<engine::RaycastHit> GetRightHits(int layerMask) const override;
  std::vector<engine::RaycastHit> GetLeftHits(float distance, int layerMask) const override;
  std::vector<engine::RaycastHit> GetRightHits(float distance, int layerMask) const override;
  int GetBottomHits(std::vector<engine::RaycastHit>& hits) const override;
  std::vector<engine::RaycastHit> GetTopHits() const override;
  void GetLeftHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const override;
  void GetRightHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const override;
  void GetTopHits(std::vector<engine::RaycastHit>& hits) const override;
  std::vector<engine::RaycastHit> GetLeftHits() const override;
  std::vector<engine::RaycastHit> GetRightHits() const override;
  /// Snaps the bottom face to the skin width above the nearest ground within 5.0515; moves the transform
  /// directly, also while disabled.
  void GoToGround() override;
  /// One horizontal pass (at most one step attempt and one slope move), one vertical pass measured from
  /// the height before the horizontal pass, then the bottom push-out. No sub-steps.
  void Move(engine::Vec2 displacement) override;
  /// Top, right, left and bottom push-outs, in that order; only while enabled.
  void Unstick() override;

  // --- IBox ---
  engine::Vec2 size() const override { return {width(), height()}; }
  engine::Vec2 topRightPosition() const override { return Local(0.5f, 0.5f); }
  engine::Vec2 bottomRightPosition() const override { return Local(0.5f, -0.5f); }
  engine::Vec2 topLeftPosition() const override { return Local(-0.5f, 0.5f); }
  engine::Vec2 bottomLeftPosition() const override { return Local(-0.5f, -0.5f); }
  engine::Vec2 topCenterPosition() const override { return Local(0.0f, 0.5f); }
  engine::Vec2 leftCenterPosition() const override { return Local(-0.5f, 0.0f); }
  engine::Vec2 rightCenterPosition() const override { return Local(0.5f, 0.0f); }
  engine::Vec2 bottomCenterPosition() const override { return Local(0.0f, -0.5f); }

  // --- beyond the contract ---
  /// The bottom probe with reach distance + 0.0515.
  int GetBottomHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const;
  std::vector<engine::RaycastHit> GetTopHits(int layerMask) const;
  /// `positionLastFrame`, then Move(velocity x the engine's physics step), then zero a dynamic body.
  void PhysicsStep();
  /// Moves out of a solid contact along its normals, then tells the other object "HandleHit".
  void HandleCollision(const engine::Collision& collision);
  void KeepSkinWidthAwayBottom();
  void KeepSkinWidthAwayTop();
  void KeepSkinWidthAwayRight();
  void KeepSkinWidthAwayLeft();
  bool allowSteps() const { return m_allowSteps; }
  void SetAllowSteps(bool value) { m_allowSteps = value; }
  engine::SceneObject* lastHitObject() const { return m_lastHitObject.Get(); }
  const std::string& lastHitName() const { return m_lastHitName; }

  /// A wall normal: n.x != n.y and |n.x| > |n.y|; a 45-degree normal is a slope.
  static bool NormalIsFromWall(engine::Vec2 n);

private:
  engine::Vec2 Local(float sx, float sy) const;
  engine::Vec2 CenterOffset() const;
  void MoveBy(engine::Vec2 delta) { SetPosition(position() + delta); }
  void AttemptHorizontalMovement(engine::Vec2 d);
  void HorizontalSlopeMovement(float r, engine::RaycastHit hit);
  bool AttemptStep(engine::RaycastHit& hit, float& r);
  void MovePositionInDirection(engine::Vec2 direction, float r);
  void AnnounceCharacterControllerHit(const engine::RaycastHit& hit);
  void AnnounceCharacterControllerHit(engine::SceneObject* target);
  void RecordBlocker(const engine::RaycastHit& hit);

  bool m_allowSteps = false;
  bool m_enabled = false;
  bool m_initialized = false;
  engine::Vec2 m_DEBUGVelocity{};
  mutable std::vector<engine::RaycastHit> m_cachedBottomHits;  // 3 entries, reused
  std::vector<engine::RaycastHit> m_cachedSideHits;            // the push-outs' top and side hits, reused
  engine::Ref<engine::SceneObject> m_lastHitObject;
  std::string m_lastHitName;
};

}  // namespace game
