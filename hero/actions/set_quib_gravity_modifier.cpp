/*
 * On entry, writes a gravity value to the hero's status effect controller under the action's key;
 * leaving the state or stopping the machine may write 0 under that key again. The key is copied at
 * entry, so a variable that changes in between cannot send the restore to a different key.
 */
#include "hero/actions/set_quib_gravity_modifier.h"

#include "engine/core/reflect/field_sink.h"
#include "hero/quib.h"
#include "hero/status_effect_controller.h"

namespace game {

namespace {

StatusEffectController* Effects() {
  Quib* quib = Quib::instance();
  return quib != nullptr ? quib->statusEffectController() : nullptr;
}

}  // namespace

void SetQuibGravityModifier::Fields(engine::FieldSink& f) {
  f.Add("m_key", m_key);
  f.Add("m_gravityModifier", m_gravityModifier);
  f.Add("m_restoreGravityOnExit", m_restoreGravityOnExit);
}

void SetQuibGravityModifier::OnEnter() {
  m_appliedKey = m_key.IsNone() ? std::string() : m_key.Get();
  if (StatusEffectController* effects = Effects())
    effects->SetGravityModifier(m_appliedKey, m_gravityModifier.IsNone() ? 0.0f : m_gravityModifier.Get());
  Finish();
}

void SetQuibGravityModifier::OnExit() { Restore(); }

void SetQuibGravityModifier::OnMachineStopped() { Restore(); }

void SetQuibGravityModifier::Restore() {
  // An unset flag counts as false.
  if (m_restoreGravityOnExit.IsNone() || !m_restoreGravityOnExit.Get()) return;
  if (StatusEffectController* effects = Effects()) effects->SetGravityModifier(m_appliedKey, 0.0f);
}

}  // namespace game
