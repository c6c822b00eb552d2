#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec3.h"

namespace game {

// Two ways of facing live side by side: the movement controller's `facingRight` flag, which the art
// follows, and the enemy root's right axis, which some actions reverse to turn the whole enemy (its
// controller's right side is then its front).

/// Flips `facingRight` whenever the enemy does not face the hero: on enter and every frame. Never ends.
class NpcFaceQuibAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

private:
  void Turn();
};

/// Turns the whole enemy toward the hero when its right axis points away from him; once, or every frame
/// with `executeOnUpdate`.
class NewNpcFaceQuibAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  bool executeOnUpdate = false;
};

/// NewNpcFaceQuibAction's turn toward `lookAt`, at the moments the execute flags choose.
class NpcFaceTransform final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  engine::fsm::FsmObject lookAt;
  bool executeOnEnter = true;
  bool executeOnUpdate = false;
  bool executeOnExit = false;
};

/// Sets `facingRight` from a bool variable of the graph.
class NpcFacingAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmBool m_faceRight;
};

/// Faces the way the placement rotated the enemy: right when the controller's right axis points right.
class NpcPlacementFacingAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Faces the way the enemy root is mirrored: right only for a strictly positive world x scale.
class NpcInitFacing final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Each physics step, reverses the enemy root's right axis whenever the root moved along it (dx of the
/// same sign as the axis's x); standing still or moving against the axis leaves it. Never ends.
class NpcUpdateFacingAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnFixedUpdate() override;

private:
  engine::Vec3 m_lastPosition{};
};

}  // namespace game
