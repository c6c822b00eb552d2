#pragma once

#include "engine/core/math/vec2.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/actions/strike_hits.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The strike in the air: it steers by the held direction (not by facing), falls under the hero's own
/// gravity, slides along a sloped ceiling and ends on landing or at the clip's end. From the cancel time a
/// new press of Action slams, dashes while running, or strikes again. A form that has neither "punch" nor
/// "weapon" ends it at once without a word, so wall and ledge states may send "airAttack" untested.
class AirAttackAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  bool Validate();
  void CheckInput();
  /// The walk speed by the held direction.
  float GetHorizontalVelocity();

  engine::fsm::FsmString m_airAttackClipName;
  engine::fsm::FsmFloat m_cancelTime;

  float elapsedTime = 0.0f;
  float totalTime = 0.0f;
  StrikeHits hits;

private:
  void EndStrike();
};

}  // namespace game
