/*
 * Makes the button component and its two enums known to the engine's type registry under fixed
 * names. The enum tables are written out by hand, so a new enumerator has to be given a row here
 * as well.
 */
#include "input/buttons/register_input_buttons_types.h"

#include "engine/core/reflect/type_registry.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"

namespace game {

void RegisterInputButtonsTypes(engine::TypeRegistry& registry) {
  // The order -30000 puts this component's frame hook after the gamepad source at -31000, so in a
  // normal frame the merge finds that source already refreshed.
  registry.AddComponent<ButtonInput>("ButtonInput", ButtonInput::EXECUTION_ORDER);
  // The names are paired with enumerators rather than numbers, so the order of the rows does not
  // affect which value a name stands for.
  registry.AddEnum<ButtonInput::InputType>("ButtonInput.InputType", {{"Xbox", ButtonInput::InputType::Xbox},
                                                                    {"Playstation", ButtonInput::InputType::Playstation},
                                                                    {"Keyboard", ButtonInput::InputType::Keyboard},
                                                                    {"WiiU", ButtonInput::InputType::WiiU},
                                                                    {"Touch", ButtonInput::InputType::Touch}});
  // One button by name, as graphs and scenes pick the button they wait for.
  registry.AddEnum<ButtonCode>("ButtonCode", {{"None", ButtonCode::None},     {"Action", ButtonCode::Action},
                                              {"Jump", ButtonCode::Jump},     {"Devo", ButtonCode::Devo},
                                              {"Run", ButtonCode::Run},       {"Up", ButtonCode::Up},
                                              {"Down", ButtonCode::Down},     {"Left", ButtonCode::Left},
                                              {"Right", ButtonCode::Right},   {"Start", ButtonCode::Start},
                                              {"Evo", ButtonCode::Evo},       {"Ok", ButtonCode::Ok},
                                              {"Cancel", ButtonCode::Cancel}, {"Option", ButtonCode::Option}});
}

}  // namespace game
