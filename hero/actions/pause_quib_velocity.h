#pragma once

#include "engine/core/math/vec2.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

/// Holds the hero for a cutscene: remembers where his controller is and his velocity, stops him and
/// finishes; at the state's exit he is put back where it found him, with his velocity or none
/// (`m_removeVelocity`). The state that uses it holds him still by running no locomotion beside it.
class PauseQuibVelocity final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_removeVelocity", m_removeVelocity); }
  void OnEnter() override;
  void OnExit() override;

  engine::fsm::FsmBool m_removeVelocity;

private:
  engine::Vec2 m_startPosition{};
  engine::Vec2 m_savedVelocity{};
};

}  // namespace game
