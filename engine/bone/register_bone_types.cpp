/*
 * Registers the three bone components with the type registry under their string names; the rig
 * alone also passes an execution order, taken from its own constant.
 */
#include "engine/bone/register_bone_types.h"

#include "engine/bone/bone_collider_relay.h"
#include "engine/bone/bone_renderer.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/reflect/type_registry.h"

namespace engine {

void RegisterBoneTypes(TypeRegistry& registry) {
  registry.AddComponent<bone::BoneColliderRelay>("BoneColliderRelay");
  registry.AddComponent<bone::BoneRenderer>("BoneRenderer");
  registry.AddComponent<bone::BoneRig>("BoneRig", bone::BoneRig::EXECUTION_ORDER);
}

}  // namespace engine
