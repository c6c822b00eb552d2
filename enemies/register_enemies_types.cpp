#include "enemies/register_enemies_types.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
