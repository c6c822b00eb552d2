/*
 * Turns contacts with attack colliders into GotHit events for an owner. Both DetectedHitFrom
 * overloads first decide whether the two sides may hurt each other, then pass the damage to
 * TakeDamage, which applies the box's own filters and raises the event. Health is not changed
 * here; that is left to the listeners. Init sets the owner on which the side checks, the layer and
 * the self-hit test depend.
 */
#include "core/combat/hit_box.h"

#include "core/base/layers/quib_layers.h"
#include "core/characters/character_sheet.h"
#include "core/contracts/i_character.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }

}  // namespace

void HitBox::Fields(engine::FieldSink& f) {
  f.Add("isSpikey", isSpikey);
  f.Add("takeDamageFromDevoBlast", takeDamageFromDevoBlast);
  f.Add("onlyTakeDamageFromDevoBlast", onlyTakeDamageFromDevoBlast);
  f.Add("m_ignoreProjectiles", m_ignoreProjectiles);
}

void HitBox::Init(IDoodad* owner) {
  m_owner = owner;
  Disable(false);
  ValidateLayer();
  m_initialized = true;
  // An enemy character's box is as spiky as the enemy itself (its own copy of its record's flag);
  // another character's as its stat record says; other owners keep the authored flag.
  if (const auto* character = dynamic_cast<const ICharacter*>(owner)) {
    if (const auto* npc = dynamic_cast<const INpc*>(owner)) {
      isSpikey = npc->isSpikey();
    } else if (const CharacterSheet* sheet = character->characterSheet()) {
      isSpikey = sheet->spikey;
    }
  }
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->Sleep();
}

// The layer follows the owner: hero, enemy or anything else. In the last case a box already on
// either doodad layer stays there, and one on another layer moves to the trigger layer.
void HitBox::ValidateLayer() {
  int layer = QuibLayers::_doodadsTrigger;
  if (isGoodGuy()) {
    layer = QuibLayers::_friendlyHitBoxes;
  } else if (dynamic_cast<INpc*>(m_owner) != nullptr) {
    layer = QuibLayers::_enemyHitBoxes;
  } else if (Object().Layer() == QuibLayers::_doodadsTrigger || Object().Layer() == QuibLayers::_doodadsCollide) {
    return;
  }
  if (Object().Layer() != layer) Object().SetLayer(layer);
}

void HitBox::Disable(bool disable) {
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(!disable);
}

// A box without an owner counts as not the hero's, so friendly attacks can reach it and hostile
// ones cannot.
bool HitBox::isGoodGuy() const { return m_owner != nullptr && dynamic_cast<IQuib*>(m_owner) != nullptr; }

bool HitBox::isEnabled() const {
  const engine::Collider* collider = GetComponent<engine::Collider>();
  return collider != nullptr && collider->IsEnabled();
}

void HitBox::DetectedHitFrom(AttackCollider& attack) {
  // Equal sides cancel out: an enemy's attack on an enemy's box compares false with false and is
  // dropped.
  if (attack.friendly() == isGoodGuy()) return;
  TakeDamage(DamageData(attack.attacker(), DamageData::Method::Normal, static_cast<float>(attack.damageAmount())));
}

void HitBox::DetectedHitFrom(BaseAttackCollider& attack) {
  if (!attack.isGoodGuy()) {
    // Hostile attacks hurt only the hero.
    if (!isGoodGuy()) return;
    TakeDamage(attack.damageData());
    // TakeDamage returns nothing, so the attack is marked even when a filter inside it dropped the
    // hit.
    attack.MarkSuccess(*this);
    return;
  }
  if (isGoodGuy()) return;
  // With no owner, the spike rule and CanAttack are both skipped.
  if (m_owner == nullptr) {
    TakeDamage(attack.damageData());
    attack.MarkSuccess(*this);
    return;
  }
  IQuib* quib = IQuib::instance();
  // This stands before CanAttack, so a Normal hit on a spiky box without the weapon ability costs
  // the hero 1 whether or not the attack could have landed. Projectiles go on to the ordinary
  // path.
  if (isSpikey && quib != nullptr && !quib->HasAbility("weapon") &&
      attack.damageData().method != DamageData::Method::Projectile) {
    // Bare hands on spikes: the hero is hurt instead of the enemy.
    quib->TakeDamage(GetTransform().Position(), 1);
    attack.MarkSuccess(*this);
    return;
  }
  // A refused attack returns unmarked, and the box takes nothing.
  if (!attack.CanAttack(*this)) return;
  TakeDamage(attack.damageData());
  attack.MarkSuccess(*this);
}

void HitBox::TakeDamage(const DamageData& damage) {
  if (onlyTakeDamageFromDevoBlast && damage.method != DamageData::Method::DevoBlast) return;
  // This only warns; the hit still goes through the remaining filters.
  if (!m_initialized) {
    engine::Log::Warning(Now() + " HitBox " + Name() + " is taking damage before it is initialized.", &Object());
  }
  if (damage.method == DamageData::Method::Projectile && m_ignoreProjectiles) return;
  // The null test matters for boxes without an owner, where a hit with no attacker would otherwise
  // compare equal and be dropped as a self-hit.
  if (damage.attacker != nullptr && damage.attacker == m_owner) {
    engine::Log::Warning(Now() + " HitBox " + Name() + " detected it was trying to attack itself.", &Object());
    return;
  }
  GotHit.Invoke(damage.attacker, damage.amount);
}

}  // namespace game
