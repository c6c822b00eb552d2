#pragma once

#include <string>

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/actions/strike_hits.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The strike on the ground: the punch, or with "fastAttack" the quicker cut whose clip is sped up to end
/// at the fast cancel time's share of the clip; a speed item makes either faster still. The hero stands
/// while it plays. From the cancel time in use the next press chains into another strike, a slam, a jump
/// or a walk; before it, losing the ground sends "falling". Hits are reported by the current form.
class StandingAttackAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  bool Validate();
  /// The follow-up presses, read only while input is allowed; several events may go out in one frame,
  /// and the machine takes the first one it has a transition for.
  void CheckInput();

  engine::fsm::FsmString m_standingAttackClipName;
  engine::fsm::FsmFloat m_cancelTime;
  engine::fsm::FsmFloat m_fastCancelTime;
  std::string m_fastDescription =
      "If Quib has the FastAttack ability, we will speed up animation and allow him to cancel sooner.";

  float elapsedTime = 0.0f;
  float totalTime = 0.0f;
  float cancelTimeInUse = 0.0f;
  bool swordAttack = false;
  bool isFastAttack = false;
  StrikeHits hits;

private:
  void EndStrike();
};

}  // namespace game
