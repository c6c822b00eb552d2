#include "economy/register_economy_types.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
