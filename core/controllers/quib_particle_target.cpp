/*
 * Hands the hero's transform to the particle target on the same object, and does nothing when
 * either of them is missing.
 */
#include "core/controllers/quib_particle_target.h"

#include "core/contracts/i_particle_target.h"
#include "core/contracts/i_quib.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void QuibParticleTarget::Start() {
  IParticleTarget* attractor = Object().GetComponent<IParticleTarget>();
  IQuib* quib = IQuib::instance();
  if (attractor == nullptr || quib == nullptr) return;
  attractor->SetTargetTransform(&quib->quibTransform());
}

}  // namespace game
