#include "input/register_input_types.h"

#include "engine/core/reflect/type_registry.h"
#include "input/fixed_update_probe.h"
#include "input/gamepad_input_source.h"
#include "input/keyboard_input_source.h"
#include "input/wii_input_source.h"

namespace game {

void RegisterInputTypes(engine::TypeRegistry& registry) {
  // Sources refresh before ButtonInput merges them, so every device reaches the mask in the same frame.
  registry.AddComponent<GamepadInputSource>("GamepadInputSource", GamepadInputSource::EXECUTION_ORDER);
  registry.AddComponent<KeyboardInputSource>("KeyboardInputSource", KeyboardInputSource::EXECUTION_ORDER);
  registry.AddComponent<WiiInputSource>("WiiInputSource");

  // The physics-step warning of ButtonInput.anyButtonDown reads the gameplay core's service.
  InstallFixedUpdateProbe();
}

}  // namespace game
