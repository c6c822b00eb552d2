#include "framework/register_framework_types.h"

namespace game {

void RegisterFrameworkTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
