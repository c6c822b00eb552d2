#include "devtools/register_devtools_types.h"

namespace game {

void RegisterDevtoolsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
