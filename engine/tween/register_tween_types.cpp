#include "engine/tween/register_tween_types.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
