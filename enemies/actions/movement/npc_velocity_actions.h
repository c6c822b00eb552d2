#pragma once

#include "core/characters/character_action.h"
#include "enemies/core/npc_action.h"

namespace game {

// Actions that set, slow, bend or turn the controller's velocity.

class NpcSetVelocity final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmVector2 newVelocity;
};

/// Slows the velocity by `decelaration` per game second, never below `minSpeed`, keeping its direction.
/// Never ends.
class NpcDecelerateAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnFixedUpdate() override;
  engine::fsm::FsmFloat minSpeed = 1.0f;
  engine::fsm::FsmFloat decelaration = 1.0f;
};

/// Falls under normal gravity until the controller stands on something.
class NpcGravityFallAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnFixedUpdate() override;
  engine::fsm::FsmEvent finishedEvent;
};

/// One step of normal gravity on enter, or with `executeOnUpdate` one every physics step. Not gated by
/// the enemy's pause: the physics step is zero while the game is paused.
class ApplyNormalGravityAction final : public CharacterAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnFixedUpdate() override;
  bool executeOnUpdate = false;
};

/// Turns the whole enemy half a turn, and its velocity with it, when it walks into something on its
/// right or out over the active room's edge in the way it moves. Never ends.
class NpcTurnOnCollideAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void DoUpdate() override;
};

}  // namespace game
