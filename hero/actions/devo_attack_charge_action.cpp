/*
 * Runs the charge and the two blasts that change the hero's form. The charge counts engine time
 * until the button is released or the clip's length is reached, and EndCharge undoes its pause and
 * effect whichever way it ends. Both blasts go through one helper and differ only in the direction
 * of the level change.
 */
#include "hero/actions/devo_attack_charge_action.h"

#include "core/base/i_gameplay_manager.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "hero/quib.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_stats.h"
#include "hero/quib_vfx.h"
#include "input/buttons/button_input.h"

namespace game {

// --- charge ---

void DevoAttackChargeAction::Fields(engine::FieldSink& f) { f.Add("m_devoChargeClipName", m_devoChargeClipName); }

void DevoAttackChargeAction::OnEnter() {
  m_savedVelocity = velocity();
  SetVelocity({0.0f, 0.0f});
  m_totalTime = PlayAnimation(m_devoChargeClipName);
  elapsedTime = 0.0f;
  m_charging = true;
  EventBus::instance().Raise(PauseEvent(true, false));
  if (Quib* q = hero())
    if (QuibVfx* vfx = q->quibVfx()) vfx->PlayDevoChargeEffect();
}

void DevoAttackChargeAction::DoUpdate() {
  elapsedTime += engine::Time::deltaTime();   // the game clock stands during the charge
  // Release is tested before the time, so letting go on the very frame the charge would fill still
  // cancels it.
  if (!ButtonInput::GetButton(ButtonCode::Devo)) {
    SendEvent(_cancelEvent);
    return;
  }
  if (elapsedTime >= m_totalTime) Finish();
}

void DevoAttackChargeAction::EndCharge() {
  // Both OnExit and OnMachineStopped come here; the flag makes a second call do nothing, so it
  // cannot lift a pause raised after the first.
  if (!m_charging) return;
  m_charging = false;
  // The pause state is the last one raised: lift it only while it is still ours.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  // With no manager there is nothing to compare, and the pause is lifted. A pause that also holds
  // the hero, or one that carries a GUI event name, belongs to something else and stays.
  const bool stillOurs = m == nullptr || (m->pauseData().paused() && !m->pauseData().pauseQuib() &&
                                          !m->pauseData().guiEventName().has_value());
  if (stillOurs) EventBus::instance().Raise(PauseEvent(false, false));
  if (Quib* q = hero())
    if (QuibVfx* vfx = q->quibVfx()) vfx->StopDevoChargeEffect();
}

void DevoAttackChargeAction::OnExit() {
  EndCharge();
  SetVelocity(m_savedVelocity);
}

// Only the pause and the effect are cleaned up here; the saved velocity is given back by OnExit
// alone.
void DevoAttackChargeAction::OnMachineStopped() { EndCharge(); }

// --- blasts ---

void BlastAndChangeForm(QuibMovementAction& action, const engine::fsm::FsmString& clip, bool up) {
  Quib* q = QuibMovementAction::hero();
  if (q != nullptr && q->stats() != nullptr) {
    if (up) q->stats()->LevelUp();
    else q->stats()->LevelDown();
  }
  action.PlayAnimation(clip);
  if (q != nullptr) {
    if (QuibVfx* vfx = q->quibVfx()) vfx->DevoBlast();
    if (QuibCombatController* combat = q->combatController()) combat->DevoBlast();
  }
  action.Finish();
}

void DevoAttackBlastAction::Fields(engine::FieldSink& f) { f.Add("m_devoBlastClipName", m_devoBlastClipName); }

void DevoAttackBlastAction::OnEnter() {
  elapsedTime = 0.0f;
  BlastAndChangeForm(*this, m_devoBlastClipName, false);
}

void EvolveBlastAction::Fields(engine::FieldSink& f) { f.Add("m_devoBlastClipName", m_devoBlastClipName); }

void EvolveBlastAction::OnEnter() {
  elapsedTime = 0.0f;
  BlastAndChangeForm(*this, m_devoBlastClipName, true);
}

}  // namespace game
