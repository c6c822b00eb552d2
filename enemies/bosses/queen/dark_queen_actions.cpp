/*
 * Provides the lookups for orbiting projectiles that the shatter actions share, and four short
 * graph actions. DarkQueenOrbs searches the queen's hierarchy anew at each call instead of keeping
 * a list, and DarkQueenOrbStillThere checks an entry of such a result again on a later frame.
 * Three of the actions do their work once on entry, while WaitForQuibGrounded polls at each
 * update.
 */
#include "enemies/bosses/queen/dark_queen_actions.h"

#include <string>

#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/i_character_controller.h"
#include "core/projectiles/orbiting_projectile.h"
#include "enemies/core/npc.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/material.h"
#include "world/scene/swap_animation_material.h"

namespace game {

// Ring 2 gives "orbitingRing2". The ring shatter compares this with an orb's orbTag as a whole
// string, so a change of format here must be matched where the tags are set.
std::string DarkQueenRingTag(int ring) { return "orbitingRing" + std::to_string(ring); }

std::vector<engine::Ref<OrbitingProjectile>> DarkQueenOrbs(Npc* queen) {
  std::vector<engine::Ref<OrbitingProjectile>> out;
  if (queen == nullptr) return out;
  for (OrbitingProjectile* orb : queen->Object().GetComponentsInChildren<OrbitingProjectile>()) out.emplace_back(orb);
  return out;
}

OrbitingProjectile* DarkQueenOrbStillThere(const engine::Ref<OrbitingProjectile>& ref, Npc* queen) {
  OrbitingProjectile* orb = ref.Get();
  if (orb == nullptr || queen == nullptr || !orb->initialized() || !orb->Object().IsActiveInHierarchy()) return nullptr;
  // Climbs from the parent to the root, so an orb counts at whatever depth it hangs below the
  // queen, and one that Launch has moved to the queen's parent no longer does.
  for (const engine::Transform* t = orb->GetTransform().Parent(); t != nullptr; t = t->Parent())
    if (t == &queen->GetTransform()) return orb;
  return nullptr;
}

void CheckForOrbitingProjectiles::OnEnter() {
  if (!DarkQueenOrbs(parent()).empty()) {
    SendEvent("hasOrbs");
    // Leaves without Finish, so that the graph gets one outcome for each entry, either the event
    // or the finish.
    return;
  }
  Finish();
}

// --- DarkQueenChangeForms ---

void DarkQueenChangeForms::Fields(engine::FieldSink& f) {
  f.Add("m_fromMaterial", m_fromMaterial);
  f.Add("m_toMaterial", m_toMaterial);
}

namespace {

// The bone material file a field names; null, with an error naming the field, when it names none.
engine::MaterialRef MaterialOf(NpcAction& action, const engine::fsm::FsmObject& field, const char* name) {
  const std::string path = field.IsNone() ? std::string() : field.Get().asset;
  if (path.empty()) {
    engine::Log::Error(action.Where(name) + ": no material file");
    return nullptr;
  }
  return engine::Material::LoadFile(path);   // logs the path when the file is missing
}

}  // namespace

void DarkQueenChangeForms::OnEnter() {
  Npc* queen = parent();
  if (queen != nullptr) {
    // The damage rule changes before the materials are looked up, so it holds even when a material
    // is missing and her look stays as it was.
    if (HitBox* box = queen->hitBox()) {
      box->onlyTakeDamageFromDevoBlast = true;
      box->takeDamageFromDevoBlast = true;
    }
    // Both fields are resolved before either result is tested, so two empty fields give two error
    // lines in one run.
    const engine::MaterialRef from = MaterialOf(*this, m_fromMaterial, "m_fromMaterial");
    const engine::MaterialRef to = MaterialOf(*this, m_toMaterial, "m_toMaterial");
    if (from && to) {
      SwapAnimationMaterial::SwapMaterials(queen->Object().GetComponentInChildren<engine::bone::BoneRig>(), from, to);
    }
  }
  Finish();
}

// --- DarkQueenPhaseCheck ---

void DarkQueenPhaseCheck::Fields(engine::FieldSink& f) {
  f.Add("phase1RepeatedEvent", phase1RepeatedEvent);
  f.Add("phase2RepeatedEvent", phase2RepeatedEvent);
  f.Add("phase3RepeatedEvent", phase3RepeatedEvent);
  f.Add("startPhase2Event", startPhase2Event);
  f.Add("startPhase3Event", startPhase3Event);
}

void DarkQueenPhaseCheck::OnEnter() {
  Npc* queen = parent();
  HealthController* health = queen != nullptr ? queen->healthController() : nullptr;
  if (health == nullptr) {
    Finish();
    return;
  }
  const float h = health->currentHealth();
  const float m = health->maxHealth();
  // With a maximum of 12, health 10 to 12 repeats phase 1, 9 starts phase 2, 4 to 8 repeats it, 3
  // starts phase 3 and 2 or less repeats that. The tests must stay in this order, as each relies
  // on the higher ranges being ruled out already. Nothing is remembered between entries; the
  // health at entry alone decides.
  if (h > m - 3.0f) {
    End(phase1RepeatedEvent);
  } else if (h == m - 3.0f) {
    End(startPhase2Event);
  } else if (h > m - 9.0f) {
    End(phase2RepeatedEvent);
  } else if (h == m - 9.0f) {
    End(startPhase3Event);
  } else {
    End(phase3RepeatedEvent);
  }
}

// --- WaitForQuibGrounded ---

void WaitForQuibGrounded::DoUpdate() {
  // Hero and controller are looked up at each step, and while either is missing the action goes on
  // waiting instead of finishing.
  IQuib* hero = quib();
  ICharacterController* controller = hero != nullptr ? hero->characterController() : nullptr;
  if (controller != nullptr && controller->hitBelow()) Finish();
}

}  // namespace game
