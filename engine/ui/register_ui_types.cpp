#include "engine/ui/register_ui_types.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
