#include "core/register_core_types.h"

#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<NoGrabOrSlide>("NoGrabOrSlide");
  registry.AddComponent<RigidbodySkinnedBoxController>("RigidbodySkinnedBoxController");
}

}  // namespace game
