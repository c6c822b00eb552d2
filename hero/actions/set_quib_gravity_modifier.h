#pragma once

#include <string>

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

/// Changes the hero's gravity under a key of its own, then finishes. With `m_restoreGravityOnExit` the
/// key goes back to 0 when the state is left, and also when the machine stops inside it, so a script cut
/// short leaves no lasting change; without it the key stays until something sets it back.
class SetQuibGravityModifier final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_key;
  engine::fsm::FsmFloat m_gravityModifier;
  engine::fsm::FsmBool m_restoreGravityOnExit;

private:
  void Restore();

  std::string m_appliedKey;
};

}  // namespace game
