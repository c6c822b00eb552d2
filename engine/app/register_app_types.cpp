#include "engine/app/register_app_types.h"

namespace engine {

void RegisterAppTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
