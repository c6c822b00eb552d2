/*
 * Runs one ground strike on two clocks worked out at entry: cancelTimeInUse opens the strike to
 * follow-up presses and totalTime ends it. OnEnter validates, starts the hit reports and scales
 * both times together with the clip speed; DoUpdate then compares the elapsed game time with them.
 * Exit and machine stop share the same teardown of clip speed, listeners and attack flag.
 */
#include "hero/actions/standing_attack_action.h"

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

void StandingAttackAction::Fields(engine::FieldSink& f) {
  f.Add("m_standingAttackClipName", m_standingAttackClipName);
  f.Add("m_cancelTime", m_cancelTime);
  f.Add("m_fastCancelTime", m_fastCancelTime);
}

bool StandingAttackAction::Validate() { return ValidateStrikeClip(*this, m_standingAttackClipName, m_cancelTime); }

void StandingAttackAction::OnEnter() {
  // Raised before validation, so a failed entry also relies on the teardown hooks to lower it.
  SetAttackingHorizontally(*this, true);
  if (!Validate()) {
    Finish();
    return;
  }
  Quib* quib = hero();
  if (quib != nullptr)
    if (QuibCombatController* combat = quib->combatController()) combat->CerebusSwordAttack();
  hits.Begin(*this, animations(), true);
  Anim* anim = characterAnimation();
  const std::string& clip = m_standingAttackClipName.Get();
  if (anim != nullptr) anim->Play(clip);
  elapsedTime = 0.0f;

  const float cancel = m_cancelTime.Get();
  const float fastCancel = m_fastCancelTime.Get();
  // Both times must be above 0, because each divides the other below.
  swordAttack = HasAbility("fastAttack") && cancel > 0.0f && fastCancel > 0.0f;
  isFastAttack = fastAttack();
  totalTime = anim != nullptr ? anim->GetLength(clip) : 0.0f;
  float speed = 1.0f;
  cancelTimeInUse = cancel;
  // With a clip of 1.0, cancel 0.4 and fast cancel 0.2, the clip plays at speed 2, ends after 0.5
  // and accepts presses from 0.2.
  if (swordAttack) {
    totalTime *= fastCancel / cancel;
    speed = cancel / fastCancel;
    cancelTimeInUse = fastCancel;
  }
  if (isFastAttack) {
    totalTime *= _fastAttackModifier;
    speed *= FAST_ATTACK_CLIP_SPEED;
    cancelTimeInUse *= _fastAttackModifier;
  }
  if (anim != nullptr) anim->SetSpeed(speed);
  SetVelocity({0.0f, 0.0f});
}

void StandingAttackAction::DoUpdate() {
  elapsedTime += GameTime::deltaTime();
  // Tested before the cancel window, so a cancel time at or beyond totalTime leaves no frame in
  // which input is read.
  if (elapsedTime >= totalTime) {
    Finish();
    return;
  }
  if (elapsedTime >= cancelTimeInUse) {
    CheckInput();
    return;
  }
  const BaseController* c = controller();
  if (c == nullptr || !c->hitBelow()) SendEvent(_fallingEvent);
}

void StandingAttackAction::CheckInput() {
  if (!allowInput()) return;
  if (ButtonInput::GetButtonDown(ButtonCode::Action)) {
    // No "grabBlock" test here, unlike standing and walking: a block in front is enough.
    const QuibMovementController* m = quibMovementController();
    if (m != nullptr && m->facingPushBlock()) SendEvent(_grabEvent);
    else if (slamInput()) SendEvent(_slamAttack);
    else if (HasAbility("comboAttack")) SendEvent(_comboAttack);
    else SendEvent(_attack);
  }
  // Also reached after an Action press: that event goes out first, and the jump counts only if the
  // machine has no transition for it.
  if (ButtonInput::GetButtonDown(ButtonCode::Jump)) {
    SendEvent(_jumpEvent);
    return;
  }
  if (ButtonInput::GetButton(ButtonCode::Left) || ButtonInput::GetButton(ButtonCode::Right)) SendEvent(_walkEvent);
}

void StandingAttackAction::EndStrike() {
  // The reset asks hits for the form the strike began on, and End() clears that form, so the reset
  // has to come first.
  ResetStrikeClipSpeed(*this, hits);
  hits.End();
}

void StandingAttackAction::OnExit() {
  EndStrike();
  SetAttackingHorizontally(*this, false);
}

void StandingAttackAction::OnMachineStopped() {
  EndStrike();
  SetAttackingHorizontally(*this, false);
}

}  // namespace game
