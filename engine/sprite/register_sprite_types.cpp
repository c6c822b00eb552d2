#include "engine/sprite/register_sprite_types.h"

namespace engine {

void RegisterSpriteTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
