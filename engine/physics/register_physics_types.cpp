#include "engine/physics/register_physics_types.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
