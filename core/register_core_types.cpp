#include "core/register_core_types.h"

#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/character_controller_hit_simulator.h"
#include "core/controllers/crushed_detectors.h"
#include "core/controllers/quib_particle_target.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "core/controllers/rigidbody_sphere_controller.h"
#include "core/controllers/trigger_collider_tracker.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<BoxCrushedDetector>("BoxCrushedDetector");
  registry.AddComponent<CharacterControllerHitSimulator>("CharacterControllerHitSimulator");
  registry.AddComponent<NoGrabOrSlide>("NoGrabOrSlide");
  registry.AddComponent<QuibCrushedDetector>("QuibCrushedDetector");
  registry.AddComponent<QuibParticleTarget>("QuibParticleTarget");
  registry.AddComponent<RigidbodySkinnedBoxController>("RigidbodySkinnedBoxController");
  registry.AddComponent<RigidbodySphereController>("RigidbodySphereController");
  registry.AddComponent<SphereCrushedDetector>("SphereCrushedDetector");
  registry.AddComponent<StickyFloor>("StickyFloor");
  registry.AddComponent<TriggerColliderTracker>("TriggerColliderTracker");
}

}  // namespace game
