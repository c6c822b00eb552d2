#include "world/register_world_types.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
