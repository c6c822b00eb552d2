#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec2.h"

namespace engine {
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace game {

class NPCRigidbodyMovementController;

/// Crawls over floors, walls and ceilings on a dynamic body with a sphere collider (the movement object's):
/// each physics step a small sphere cast ahead, or else straight down, finds the surface; the crawler turns
/// its up axis to that surface's normal and moves along its right axis (against it when placed `left`).
class WallCrawlerWalkAction final : public NpcAction {
public:
  static constexpr std::uint32_t _terrainMask = 1u << 10;

  void OnEnter() override;
  void OnFixedUpdate() override;
  void OnExit() override;

  engine::Ref<NPCRigidbodyMovementController> rigidMoveController;
  bool startLeft = false;
  engine::Vec2 direction{};
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::SphereCollider> collide;
  float speed = 0.0f;

private:
  void SnapToNearestWall();
  void Align(engine::Vec3 normal);
  engine::Vec2 Heading();

  bool m_warnedNoSphere = false;
};

}  // namespace game
