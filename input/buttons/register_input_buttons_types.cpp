#include "input/buttons/register_input_buttons_types.h"

namespace game {

void RegisterInputButtonsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
