/*
 * Switches an unarmed attack detector on and off and reports the vertical extent of its collider.
 * Init loads the damage first and then goes through Disable(false), so the flag and the detector
 * change together.
 */
#include "core/combat/combat_controller.h"

#include <limits>

#include "core/combat/attack_colliders.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/physics/collider.h"

namespace game {

void CombatController::Fields(engine::FieldSink& f) { f.Add("unarmedWeaponHitDetector", unarmedWeaponHitDetector); }

void CombatController::Init(IDoodad* character) {
  if (AnimationHitDetector* detector = unarmedWeaponHitDetector.Get()) {
    detector->Init(DamageData(character, DamageData::Method::Normal, 1));
  }
  Disable(false);
}

void CombatController::Disable(bool disable) {
  // The flag is stored even when no detector is assigned, so isEnabled() alone does not prove that
  // one exists.
  m_isEnabled = !disable;
  if (AnimationHitDetector* detector = unarmedWeaponHitDetector.Get()) detector->Disable(disable);
}

float CombatController::lowestPosition() const {
  const AnimationHitDetector* detector = unarmedWeaponHitDetector.Get();
  const engine::Collider* collider = detector != nullptr ? detector->GetComponent<engine::Collider>() : nullptr;
  return collider != nullptr ? collider->GetBounds().Min().y : std::numeric_limits<float>::max();
}

float CombatController::highestPosition() const {
  const AnimationHitDetector* detector = unarmedWeaponHitDetector.Get();
  const engine::Collider* collider = detector != nullptr ? detector->GetComponent<engine::Collider>() : nullptr;
  // lowest() is the most negative float, whereas min() would be the smallest positive one and
  // could win a maximum over negative heights.
  return collider != nullptr ? collider->GetBounds().Max().y : std::numeric_limits<float>::lowest();
}

}  // namespace game
