#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

class IPushBlock;

/// What the grab, the push and the pull share: the block held (kept by the movement controller, so a
/// destroyed or pooled block reads as none), the block in front, whether this form may move blocks, and
/// the height test of hero against block. A machine stopped in one of them lets the block go, since no
/// exit hook runs then.
class BasePushBlockAction : public QuibMovementAction {
public:
  /// The form has "push": without it the hero holds blocks but moves nothing.
  bool quibCanMoveBlock();
  /// Block and hero overlap in height (block top above his bottom, block bottom below his top); false
  /// without a block or its collider.
  bool Touching(IPushBlock* block);
  void OnMachineStopped() override;

protected:
  IPushBlock* grabbedBlock();
  void SetGrabbedBlock(IPushBlock* block);
  /// The push block right in front of the hero, or none.
  IPushBlock* blockInFront();
  /// Action held with the direction he faces / the opposite one.
  bool pushing();
  bool pulling();
  /// Plays `clip`, or logs `missing` (the text after the time) when no clip is named.
  void PlayClipOrWarn(const engine::fsm::FsmString& clip, const char* missing);
  /// Lets the held block go: still, silent, not held.
  void ReleaseBlock();
  /// One step of gravity downward plus `horizontal` along the hero's right axis.
  engine::Vec2 StepVelocity(float horizontal);
  /// The hero's movement speed with "push", else 0.
  float BlockSpeed();
};

}  // namespace game
