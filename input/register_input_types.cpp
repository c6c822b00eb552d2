#include "input/register_input_types.h"

namespace game {

void RegisterInputTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
