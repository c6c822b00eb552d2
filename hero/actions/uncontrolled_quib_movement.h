#pragma once

#include "engine/fsm/action.h"
#include "engine/fsm/value.h"

namespace game {

/// A level script's order to walk the hero by himself: asks his movement controller for a forced walk
/// right or left on entry, then finishes. It runs in level graphs, so it reaches the hero through
/// Quib::instance(); without a hero it does nothing.
class UncontrolledQuibMovement final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_moveQuibRight", m_moveQuibRight); }
  void OnEnter() override;

  engine::fsm::FsmBool m_moveQuibRight;
};

}  // namespace game
