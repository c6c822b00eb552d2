#include "core/register_core_types.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
