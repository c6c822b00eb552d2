#pragma once

#include <string>

#include "input/buttons/button_input.h"

namespace game {

/// "Xbox", "Playstation", "Keyboard", "WiiU", "Touch"; the number for any other value.
std::string InputKindName(ButtonInput::InputType kind);

}  // namespace game
