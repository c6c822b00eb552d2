#include "menus/register_menus_types.h"

namespace game {

void RegisterMenusTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
