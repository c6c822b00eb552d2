/*
 * Registers four collider components and the rigid body with the caller's registry, each under a
 * string equal to its class name, which has to be kept in step by hand if a class is renamed.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.AddComponent<BoxCollider>("BoxCollider");
  registry.AddComponent<CapsuleCollider>("CapsuleCollider");
  registry.AddComponent<MeshCollider>("MeshCollider");
  registry.AddComponent<Rigidbody>("Rigidbody");
  registry.AddComponent<SphereCollider>("SphereCollider");
}

}  // namespace engine
