#pragma once

#include "enemies/core/npc_action.h"

namespace game {

// Questions about where the hero is, answered on enter by one of two events (or by finishing when the
// answer's event is unset). Without a hero the side tests answer "no" and the height test finishes.

/// Whether the hero's current form is drawn facing right (a world x scale of 0 counts as right).
class IsQuibFacingRightAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

/// `quibIsBelowEvent` when the enemy root is strictly higher than the hero, else `quibIsAboveEvent`:
/// equal heights count as above.
class NpcIsQuibAboveAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmEvent quibIsAboveEvent;
  engine::fsm::FsmEvent quibIsBelowEvent;
};

/// `yesEvent` when the hero is strictly right of the enemy root: a hero straight above is not.
class NpcIsQuibOnTheRightAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

/// Finishes once the hero is within the squared distance, and in sight when asked.
class WaitForQuibToBeWithinRangeAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void DoUpdate() override;
  engine::fsm::FsmFloat m_squaredDistance;
  engine::fsm::FsmBool m_requiresLineOfSight;
};

}  // namespace game
