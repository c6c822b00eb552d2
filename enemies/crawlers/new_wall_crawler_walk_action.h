#pragma once

#include <cstdint>
#include <optional>

#include "enemies/core/npc_action.h"
#include "engine/physics/physics_types.h"

namespace game {

/// Crawls over floors, walls and ceilings by moving the enemy's own transform on the physics step: a box
/// of probe rays (down from its back, its middle and its front, and one straight ahead) feels the
/// surface; the crawler eases its up axis toward the surface's normal and its distance to half its
/// height, and goes along its right axis. Past an outer corner it turns about the corner until the middle
/// and front rays agree on the new face. The root's box controller is left still.
class NewWallCrawlerWalkAction : public NpcAction {
public:
  static constexpr std::uint32_t _terrainMask = 1u << 10;
  static constexpr float _turnRate = 10.0f;
  static constexpr float _agreement = 0.01f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnFixedUpdate() override;

  engine::fsm::FsmFloat width = 1.0f;
  engine::fsm::FsmFloat height = 1.0f;
  float halfWidth = 0.5f;
  float halfHeight = 0.5f;
  std::uint32_t platformLayerMask = _terrainMask;
  engine::fsm::FsmFloat horizontalSpeed = 2.0f;
  engine::fsm::FsmFloat verticalSpeed = 2.0f;
  /// The enemy's transform, which the crawler moves; null once the enemy is gone.
  engine::Transform* body();
  bool runSpecialCase = false;
  std::optional<engine::RaycastHit> surfaceHit;

private:
  engine::Ref<engine::SceneObject> m_body;
};

}  // namespace game
