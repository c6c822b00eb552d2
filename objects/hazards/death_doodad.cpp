/*
 * Starts the hero's death when he enters the trigger, and keeps the effects object active only
 * while the hazard's position passes the padded screen test.
 */
#include "objects/hazards/death_doodad.h"

#include "core/contracts/i_quib.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "objects/hazards/hazard_view.h"

namespace game {

void DeathDoodad::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("effects", effects);
}

void DeathDoodad::OnQuibTriggerEnter(engine::Collider& other) {
  if (IQuib* quib = other.Object().GetComponent<IQuib>()) quib->StartDeath();
}

void DeathDoodad::DoUpdate() {
  engine::SceneObject* fx = effects.Get();
  if (fx == nullptr) return;
  const bool show = HazardPointOnScreen(GetTransform().Position(), EFFECTS_PADDING);
  // Compared first, so SetActive is called only when the visibility changes and not on every
  // update.
  if (fx->ActiveSelf() != show) fx->SetActive(show);
}

}  // namespace game
