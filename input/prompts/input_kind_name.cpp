/*
 * Turns an input kind into readable text for log messages.
 */
#include "input/prompts/input_kind_name.h"

namespace game {

std::string InputKindName(ButtonInput::InputType kind) {
  switch (kind) {
    case ButtonInput::InputType::Xbox: return "Xbox";
    case ButtonInput::InputType::Playstation: return "Playstation";
    case ButtonInput::InputType::Keyboard: return "Keyboard";
    case ButtonInput::InputType::WiiU: return "WiiU";
    case ButtonInput::InputType::Touch: return "Touch";
  }
  // There is no default case, so a value without a case ends here: 42 would give "42".
  return std::to_string(static_cast<int>(kind));
}

}  // namespace game
