/*
 * Stops the hero, plays the strong clip and counts game time until a press or the clip's length
 * ends the blow. DoUpdate leaves that decision to CheckInput, while DoFixedUpdate separately
 * applies gravity and reports lost ground. Both ways out of the state go through EndStrike.
 */
#include "hero/actions/standing_strong_attack_action.h"

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_combat_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/anim/anim.h"

namespace game {

void StandingStrongAttackAction::Fields(engine::FieldSink& f) {
  f.Add("m_strongAttackClipName", m_strongAttackClipName);
  f.Add("m_cancelTime", m_cancelTime);
}

void StandingStrongAttackAction::OnEnter() {
  if (Quib* quib = hero())
    if (QuibCombatController* combat = quib->combatController()) combat->CerebusSwordAttack();
  Anim* anim = characterAnimation();
  // The speed item multiplies the current speed further down, so a speed left over from an earlier
  // clip would compound without this reset.
  if (anim != nullptr) anim->SetSpeed(1.0f);
  PlayStrongAttackAnimation();
  totalTime = anim != nullptr ? anim->GetLength(m_strongAttackClipName.Get()) : 0.0f;
  elapsedTime = 0.0f;
  RemoveHorizontalVelocity();
  hits.Begin(*this, animations(), true);
  SetAttackingHorizontally(*this, true);
  if (fastAttack()) {
    // Only the end of the blow is shortened; CheckInput still compares with the full m_cancelTime.
    totalTime *= _fastAttackModifier;
    if (anim != nullptr) anim->SetSpeed(anim->speed() * FAST_ATTACK_CLIP_SPEED);
  }
}

void StandingStrongAttackAction::PlayStrongAttackAnimation() {
  Anim* anim = characterAnimation();
  const std::string& clip = m_strongAttackClipName.Get();
  if (anim == nullptr || m_strongAttackClipName.IsNone() || clip.empty() || !anim->HasClip(clip)) {
    engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) +
                         " Quib does not have his charging attack animation set up properly.");
    return;
  }
  anim->Play(clip);
}

void StandingStrongAttackAction::DoUpdate() {
  elapsedTime += GameTime::deltaTime();
  CheckInput();
}

void StandingStrongAttackAction::CheckInput() {
  // Nothing below runs before the cancel time, the ending included. With cancel 0.5 and length
  // 0.8, a held Left walks off at 0.5, and with no input the blow finishes at 0.8; with length 0
  // it finishes at 0.5.
  if (!allowInput() || elapsedTime < m_cancelTime.Get()) return;
  if (ButtonInput::GetButtonDown(ButtonCode::Action)) SendEvent(slamInput() ? _slamAttack : _attack);
  else if (ButtonInput::GetButtonDown(ButtonCode::Jump)) SendEvent(_jumpEvent);
  else if (ButtonInput::GetButton(ButtonCode::Left) || ButtonInput::GetButton(ButtonCode::Right)) SendEvent(_walkEvent);
  else if (elapsedTime >= totalTime) Finish();
}

void StandingStrongAttackAction::DoFixedUpdate() {
  ApplyNormalGravity(1.0f);
  const BaseController* c = controller();
  // Tested on each fixed step, before and after the cancel time alike; a hero without a controller
  // counts as airborne.
  if (c == nullptr || !c->hitBelow()) SendEvent(_fallingEvent);
}

void StandingStrongAttackAction::EndStrike() {
  // Must precede hits.End(), which forgets the form whose speed is reset here.
  ResetStrikeClipSpeed(*this, hits);
  hits.End();
  SetAttackingHorizontally(*this, false);
}

void StandingStrongAttackAction::OnExit() { EndStrike(); }

void StandingStrongAttackAction::OnMachineStopped() { EndStrike(); }

}  // namespace game
