/*
 * Runs the hero's strike in the air, from its checks on entry to its clean-up. The frame update
 * counts the time and takes follow-up presses, while the physics step moves him and watches for
 * the ground; either one can finish the state. What entry sets up, namely the clip speed, the open
 * hits and the attacking flag, is undone in EndStrike, which both ways out call.
 */
#include "hero/actions/air_attack_action.h"

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/reflect/field_sink.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_movement_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/anim/anim.h"

namespace game {

void AirAttackAction::Fields(engine::FieldSink& f) {
  f.Add("m_airAttackClipName", m_airAttackClipName);
  f.Add("m_cancelTime", m_cancelTime);
}

bool AirAttackAction::Validate() {
  // Silent on purpose: the wall and ledge states send "airAttack" without asking the form.
  if (hero() == nullptr || !(HasAbility("punch") || HasAbility("weapon"))) return false;
  return ValidateStrikeClip(*this, m_airAttackClipName, m_cancelTime);
}

// The attacking flag goes up before Validate, so a refused strike also relies on EndStrike to take
// it down.
void AirAttackAction::OnEnter() {
  SetAttackingHorizontally(*this, true);
  if (!Validate()) {
    Finish();
    return;
  }
  // Validate has already ruled out a missing hero, so hero() can be used here without a test.
  if (QuibCombatController* combat = hero()->combatController()) combat->CerebusSwordAttack();
  hits.Begin(*this, animations(), true);
  Anim* anim = characterAnimation();
  const std::string& clip = m_airAttackClipName.Get();
  if (anim != nullptr) anim->Play(clip);
  elapsedTime = 0.0f;
  // Without an Anim the length is 0 and the first DoUpdate finishes the strike.
  totalTime = anim != nullptr ? anim->GetLength(clip) : 0.0f;
  float speed = 1.0f;
  // The time and the clip's speed are changed together, so that the state's end keeps up with the
  // faster clip.
  if (fastAttack()) {
    totalTime *= _fastAttackModifier;
    speed *= FAST_ATTACK_CLIP_SPEED;
  }
  if (anim != nullptr) anim->SetSpeed(speed);
}

void AirAttackAction::DoUpdate() {
  elapsedTime += GameTime::deltaTime();
  if (elapsedTime >= totalTime) {
    Finish();
    return;
  }
  if (elapsedTime >= m_cancelTime.Get()) CheckInput();
}

void AirAttackAction::CheckInput() {
  // Each follow-up needs a fresh press: without one the strike would restart at every cancel time and
  // never reach its end.
  if (!allowInput() || !ButtonInput::GetButtonDown(ButtonCode::Action)) return;
  // The order decides when several apply: a slam input while running slams.
  if (slamInput()) SendEvent(_slamAttack);
  else if (isRunning()) SendEvent(_dashAttack);
  else SendEvent(_airAttack);
}

float AirAttackAction::GetHorizontalVelocity() {
  const QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->GetWalkSpeed(true) : 0.0f;
}

void AirAttackAction::DoFixedUpdate() {
  const BaseController* c = controller();
  if (c == nullptr || c->hitBelow()) {
    Finish();
    return;
  }
  HandleMovingIntoSlopedCeiling();
  const QuibMovementController* m = quibMovementController();
  ApplyNormalGravity(m != nullptr ? m->gravityModifier() : 1.0f);
  // Only x is replaced; y is read again after ApplyNormalGravity, so the fall just added is kept.
  SetVelocity({GetHorizontalVelocity(), velocity().y});
}

void AirAttackAction::EndStrike() {
  ResetStrikeClipSpeed(*this, hits);
  hits.End();
  SetAttackingHorizontally(*this, false);
}

void AirAttackAction::OnExit() { EndStrike(); }

void AirAttackAction::OnMachineStopped() { EndStrike(); }

}  // namespace game
