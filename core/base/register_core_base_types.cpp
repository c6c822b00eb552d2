#include "core/base/register_core_base_types.h"

namespace game {

void RegisterCoreBaseTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
