#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/actions/strike_hits.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The Bruiser's strong two-handed blow: he stops, swings, and from the cancel time a press chains into a
/// strike, a slam, a jump or a walk. It ends at the clip's end only while input is allowed, so with input
/// blocked (a dialogue) it holds its last pose until input returns.
class StandingStrongAttackAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  /// Plays the strong clip; a missing clip only warns, the blow runs on its (zero) length.
  void PlayStrongAttackAnimation();
  void CheckInput();

  engine::fsm::FsmString m_strongAttackClipName;
  engine::fsm::FsmFloat m_cancelTime;

  float elapsedTime = 0.0f;
  float totalTime = 0.0f;
  StrikeHits hits;

private:
  void EndStrike();
};

}  // namespace game
