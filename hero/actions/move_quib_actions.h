#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

// Moving the hero for a cutscene on entry, then finishing; an unset amount moves nothing.

/// One move of the hero's controller by `m_moveAmount`, stopped by what it runs into.
class MoveQuibAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_moveAmount", m_moveAmount); }
  void OnEnter() override;

  engine::fsm::FsmVector2 m_moveAmount;
};

/// Places the hero at the active room's position plus `m_offsetFromRoom` (depth 0), through whatever lies
/// between. Without a universe or an active room it warns and leaves him where he is.
class MoveQuibRelativeToRoom final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_offsetFromRoom", m_offsetFromRoom); }
  void OnEnter() override;

  engine::fsm::FsmVector2 m_offsetFromRoom;
};

}  // namespace game
