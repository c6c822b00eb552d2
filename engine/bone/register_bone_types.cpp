#include "engine/bone/register_bone_types.h"

namespace engine {

void RegisterBoneTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
