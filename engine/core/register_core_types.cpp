#include "engine/core/register_core_types.h"

namespace engine {

void RegisterCoreTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
