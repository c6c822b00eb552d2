#include "objects/hazards/spikes.h"

#include "core/contracts/i_quib.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "hero/quib.h"

namespace game {

void Spikes::OnQuibTriggerEnter(engine::Collider& other) {
  // The hurt is ignored while he is invulnerable; his knock-back points from here to him.
  if (IQuib* quib = other.Object().GetComponent<IQuib>()) HurtQuib(*quib);
}

void Spikes::HurtQuib(IQuib& quib) { quib.TakeDamage(GetTransform().Position(), 1.0f); }

void Spikes::OnTriggerStay(engine::Collider& other) {
  // The same filter as the entry: only the collider on the hero's root counts.
  Quib* quib = other.Object().GetComponent<Quib>();
  if (quib == nullptr || quib->isQuibInvulnerable()) return;
  OnQuibTriggerEnter(other);
}

}  // namespace game
