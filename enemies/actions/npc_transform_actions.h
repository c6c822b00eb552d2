#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "enemies/core/one_step_action.h"
#include "engine/fsm/action.h"

namespace game {

// Actions that turn, reset or reshape parts of the enemy.

/// Turns the enemy's art about the enemy root by `m_rotateAmountInDegrees` around the view axis over
/// `m_rotateTimeInSeconds` of frame time, easing in and out, then finishes. The last step turns by what
/// the easing left over, so the whole turn is exact.
class NpcRotateArtAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat m_rotateTimeInSeconds;
  engine::fsm::FsmFloat m_rotateAmountInDegrees;

private:
  void Turn(float degrees);
  float m_elapsed = 0.0f;
  float m_rotated = 0.0f;
  bool m_turning = false;
};

/// Puts the enemy root back at its parent's origin, unturned and at scale 1, on entry and/or on exit.
/// It never finishes, so its state waits for an event.
class NpcResetLocalTransform final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;

  bool executeOnEnter = true;
  bool executeOnExit = false;

private:
  void Reset();
};

/// Lets the bone `m_targetBoneName` of the enemy's art carry the hero: the moving platform on the bone's
/// object is run by the bone's own motion. One runner per bone object, however often the state is entered.
class BoneAddMovingPlatformAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;

  engine::fsm::FsmString m_targetBoneName;
};

/// Gives `boxCollider` the centre and size set (a field left unset keeps the collider's own); finishes.
class AdjustBoxColliderBoundsAction final : public PlainOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;

  engine::fsm::FsmObject boxCollider;
  engine::fsm::FsmVector3 center;
  engine::fsm::FsmVector3 size;
};

}  // namespace game
