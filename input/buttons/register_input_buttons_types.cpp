#include "input/buttons/register_input_buttons_types.h"

#include "engine/core/reflect/type_registry.h"
#include "input/buttons/button_input.h"

namespace game {

void RegisterInputButtonsTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<ButtonInput>("ButtonInput", ButtonInput::EXECUTION_ORDER);
  registry.AddEnum<ButtonInput::InputType>("ButtonInput.InputType", {{"Xbox", ButtonInput::InputType::Xbox},
                                                                    {"Playstation", ButtonInput::InputType::Playstation},
                                                                    {"Keyboard", ButtonInput::InputType::Keyboard},
                                                                    {"WiiU", ButtonInput::InputType::WiiU},
                                                                    {"Touch", ButtonInput::InputType::Touch}});
}

}  // namespace game
