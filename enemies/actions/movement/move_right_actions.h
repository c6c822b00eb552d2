#pragma once

#include "enemies/core/npc_action.h"

namespace game {

// Movers along the enemy's own right axis. An enemy turned half a turn about its up axis has its right
// axis pointing left, so "right" is always its front.

/// Walks along the controller's right axis at the enemy's stat speed, facing that way, until the
/// controller hits something on its right.
class MoveRightAction : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnFixedUpdate() override;

protected:
  virtual bool facesTheWayItWalks() const { return true; }
};

/// MoveRightAction without touching the facing flag.
class NewMoveRightAction final : public MoveRightAction {
protected:
  bool facesTheWayItWalks() const override { return false; }
};

/// Velocity along the enemy root's right axis at `speed`: on enter, and every frame with `doOnUpdate`.
class MoveRightWithSpeed final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  engine::fsm::FsmFloat speed;
  bool doOnUpdate = false;

private:
  void Push();
};

/// Slides the enemy root right in its local frame while its local height follows a sine. The height is
/// set, not added: the wave is drawn about the parent's origin. `currentSine` survives re-entries so a
/// wave resumed after another state goes on where it stopped.
class MoveRightSineWaveAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnFixedUpdate() override;
  engine::fsm::FsmFloat amplitude = 2.0f;
  engine::fsm::FsmFloat waveLengthFactor = 1.0f;
  engine::fsm::FsmFloat horizontalSpeed = 1.0f;
  engine::fsm::FsmFloat sineSpeed = 1.0f;
  engine::fsm::FsmFloat currentSine = 0.0f;

private:
  bool m_warnedZeroFactor = false;
};

}  // namespace game
