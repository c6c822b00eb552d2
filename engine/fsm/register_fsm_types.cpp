#include "engine/fsm/register_fsm_types.h"

namespace engine {

void RegisterFsmTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
