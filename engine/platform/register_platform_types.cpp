#include "engine/platform/register_platform_types.h"

namespace engine {

void RegisterPlatformTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
