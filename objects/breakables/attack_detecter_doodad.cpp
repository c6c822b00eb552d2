/*
 * Narrows the hits reported by a hit box down to those credited to the hero. OnInit subscribes
 * HandleGotHit to the box, each reported hit is judged by IsQuibsHit, and an accepted one goes on
 * to the subclass's OnAttacked. OnDestroy takes the subscription back.
 */
#include "objects/breakables/attack_detecter_doodad.h"

#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/projectile.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"

namespace game {

void AttackDetecterDoodad::Fields(engine::FieldSink& f) { f.Add("m_hitBox", m_hitBox); }

void AttackDetecterDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  CharacterControllerHitDoodad::OnInit(parameters);
  HitBox* box = m_hitBox.Get();
  if (box == nullptr) return;
  box->Init(this);
  // A pooled block is initialised at every reuse: without the removal each reuse would add one more
  // call of the handler to every hit.
  box->GotHit.Remove(*this, &AttackDetecterDoodad::HandleGotHit);
  box->GotHit.Add(*this, &AttackDetecterDoodad::HandleGotHit);
}

void AttackDetecterDoodad::OnDestroy() {
  if (HitBox* box = m_hitBox.Get()) box->GotHit.Remove(*this, &AttackDetecterDoodad::HandleGotHit);
  CharacterControllerHitDoodad::OnDestroy();
}

bool AttackDetecterDoodad::IsQuibsHit(IDoodad* attacker) {
  if (attacker == nullptr) return true;
  if (dynamic_cast<IQuib*>(attacker) != nullptr) return true;
  // A shot is judged by who fired it: when its shooter is null or no IQuib, the second cast gives
  // null and the hit is dropped.
  auto* shot = dynamic_cast<Projectile*>(attacker);
  return shot != nullptr && dynamic_cast<IQuib*>(shot->shooter()) != nullptr;
}

void AttackDetecterDoodad::HandleGotHit(IDoodad* attacker, float damage) {
  if (IsQuibsHit(attacker)) OnAttacked(attacker, damage);
}

}  // namespace game
