/*
 * Lets an accepted hit through while m_hasBeenHit is false, switches off the listed objects and
 * hands over to the subclass's OnAttackedByQuib. DestroySelf is for the subclass to call when its
 * reaction is over.
 */
#include "objects/breakables/attackable_doodad.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void AttackableDoodad::Fields(engine::FieldSink& f) {
  AttackDetecterDoodad::Fields(f);
  f.Add("m_attackedEffect", m_attackedEffect);
  f.Add("m_objectsDisabledOnAttack", m_objectsDisabledOnAttack);
  f.Add("m_hasBeenHit", m_hasBeenHit);
}

void AttackableDoodad::OnAttacked(IDoodad* attacker, float damage) {
  (void)attacker;
  (void)damage;
  if (!m_hasBeenHit) {
    for (const engine::Ref<engine::SceneObject>& object : m_objectsDisabledOnAttack)
      if (engine::SceneObject* o = object.Get()) o->SetActive(false);
    OnAttackedByQuib();
  }
  // Set after the reaction, so a single-hit object ignores later hits. One that may be hit many
  // times leaves the flag alone and reacts again.
  if (!hittableMultipleTimes()) m_hasBeenHit = true;
}

void AttackableDoodad::DestroySelf() {
  if (OvAnim* effect = m_attackedEffect.Get()) {
    effect->GetTransform().SetParent(nullptr, true);
    effect->Play();
    engine::Destroy(&effect->Object(), ATTACKED_EFFECT_SECONDS);
  }
  engine::Destroy(Object());
}

}  // namespace game
