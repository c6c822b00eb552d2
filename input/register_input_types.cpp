/*
 * Makes the input components known to the engine's type registry under fixed names, and makes some
 * of their methods callable by name from scene data. RegisterInputTypes is the entry point: it
 * adds the device sources itself, calls one helper each for touch controls, prompts and platform
 * switches, and installs the fixed-update probe last. Components whose place within the frame
 * matters pass an execution order; the others leave it out. The names are plain strings, so
 * renaming a class in C++ does not change the name it is registered under.
 */
#include "input/register_input_types.h"

#include "engine/core/reflect/named_operations.h"
#include "engine/core/reflect/type_registry.h"
#include "input/fixed_update_probe.h"
#include "input/gamepad_input_source.h"
#include "input/keyboard_input_source.h"
#include "input/platform/platform_switches.h"
#include "input/platform/reset_input_preferences.h"
#include "input/prompts/advance_dialog_touch_button.h"
#include "input/prompts/controller_based_placement.h"
#include "input/prompts/input_source_label.h"
#include "input/prompts/input_source_placement.h"
#include "input/touch/virtual_analog_stick.h"
#include "input/touch/virtual_controller_opacity_bar.h"
#include "input/touch/virtual_gamepad.h"
#include "input/touch/virtual_gamepad_touch_detector.h"
#include "input/wii_input_source.h"

namespace game {

namespace {

void RegisterTouchControls(engine::TypeRegistry& registry) {
  // The detectors and the stick run first, then the gamepad turns them into bits, all before the merge.
  registry.AddComponent<VirtualGamepadTouchDetector>("VirtualGamepadTouchDetector",
                                                     VirtualGamepadTouchDetector::EXECUTION_ORDER);
  // The place in the frame comes from the class's own EXECUTION_ORDER constant, so a change of
  // sequence belongs in those constants, kept in step with each other.
  registry.AddComponent<VirtualAnalogStick>("VirtualAnalogStick", VirtualAnalogStick::EXECUTION_ORDER);
  registry.AddComponent<VirtualGamepad>("VirtualGamepad", VirtualGamepad::EXECUTION_ORDER);
  // Passes no order, so it takes AddComponent's default and stands outside the sequence above.
  registry.AddComponent<VirtualControllerOpacityBar>("VirtualControllerOpacityBar");

  // The detectors' start and stop lists call these from scene data.
  using G = VirtualGamepad;
  // Seven buttons follow, each as a Pressed and Released pair; a button with only its Pressed half
  // registered could be pressed from scene data but not let go. The compiler checks the member
  // pointer but not the string beside it, so keep the two in step by hand.
  engine::RegisterOperation<G>(registry, "OnDirectionalLeftPressed", &G::OnDirectionalLeftPressed);
  engine::RegisterOperation<G>(registry, "OnDirectionalLeftReleased", &G::OnDirectionalLeftReleased);
  engine::RegisterOperation<G>(registry, "OnDirectionalRightPressed", &G::OnDirectionalRightPressed);
  engine::RegisterOperation<G>(registry, "OnDirectionalRightReleased", &G::OnDirectionalRightReleased);
  engine::RegisterOperation<G>(registry, "OnDirectionalDownPressed", &G::OnDirectionalDownPressed);
  engine::RegisterOperation<G>(registry, "OnDirectionalDownReleased", &G::OnDirectionalDownReleased);
  engine::RegisterOperation<G>(registry, "OnDirectionalUpPressed", &G::OnDirectionalUpPressed);
  engine::RegisterOperation<G>(registry, "OnDirectionalUpReleased", &G::OnDirectionalUpReleased);
  engine::RegisterOperation<G>(registry, "OnActionPressed", &G::OnActionPressed);
  engine::RegisterOperation<G>(registry, "OnActionReleased", &G::OnActionReleased);
  engine::RegisterOperation<G>(registry, "OnDevoPressed", &G::OnDevoPressed);
  engine::RegisterOperation<G>(registry, "OnDevoReleased", &G::OnDevoReleased);
  engine::RegisterOperation<G>(registry, "OnJumpPressed", &G::OnJumpPressed);
  engine::RegisterOperation<G>(registry, "OnJumpReleased", &G::OnJumpReleased);
}

// None of the prompts passes an order. Three of them read ButtonInput's kind once at a life-cycle
// hook: the label in Start, InputSourcePlacement in Awake and ControllerBasedPlacement in
// OnEnable.
void RegisterPrompts(engine::TypeRegistry& registry) {
  registry.AddComponent<InputSourceLabel>("InputSourceLabel");
  registry.AddComponent<InputSourcePlacement>("InputSourcePlacement");
  registry.AddComponent<ControllerBasedPlacement>("ControllerBasedPlacement");
  registry.AddComponent<AdvanceDialogTouchButton>("AdvanceDialogTouchButton");
  // The scene binds the button's touch callback to this method, so the string has to stay the same
  // if the method is renamed.
  engine::RegisterOperation<AdvanceDialogTouchButton>(registry, "OnButtonTouched",
                                                      &AdvanceDialogTouchButton::OnButtonTouched);
}

// The switches need no order against each other: each one acts on its own object or loads a scene,
// and none reads another's result.
void RegisterPlatformSwitches(engine::TypeRegistry& registry) {
  registry.AddComponent<ResetInputPreferences>("ResetInputPreferences");
  registry.AddComponent<DestroyIfMobile>("DestroyIfMobile");
  registry.AddComponent<DestroyIfNotDroidOrIos>("DestroyIfNotDroidOrIos");
  registry.AddComponent<RepositionIfMobile>("RepositionIfMobile");
  registry.AddComponent<DestroyIfNotWiiU>("DestroyIfNotWiiU");
  registry.AddComponent<DestroyIfWiiU>("DestroyIfWiiU");
  registry.AddComponent<DestroyIfOnPlatform>("DestroyIfOnPlatform");
  registry.AddComponent<SwapSpriteIfOnPlatform>("SwapSpriteIfOnPlatform");
  registry.AddComponent<DestroyOnTouch>("DestroyOnTouch");
  registry.AddComponent<LoadLevel1OnTouch>("LoadLevel1OnTouch");
  // From here to the end of the list no class overrides a hook. They are registered all the same,
  // so that their names are known to the registry, and three of them carry fields.
  registry.AddComponent<CPSNRequirements>("CPSNRequirements");
  registry.AddComponent<CSteamRequirements>("CSteamRequirements");
  registry.AddComponent<CCameraRegister>("CCameraRegister");
  registry.AddComponent<CDisplayController>("CDisplayController");
  registry.AddComponent<CDRCToggleButton>("CDRCToggleButton");
  registry.AddComponent<CHomeButton>("CHomeButton");
  registry.AddComponent<CShowWithSpecificCamMode>("CShowWithSpecificCamMode");
  registry.AddComponent<MapWiiGamepad>("MapWiiGamepad");
}

}  // namespace

void RegisterInputTypes(engine::TypeRegistry& registry) {
  // Sources refresh before ButtonInput merges them, so every device reaches the mask in the same frame.
  registry.AddComponent<GamepadInputSource>("GamepadInputSource", GamepadInputSource::EXECUTION_ORDER);
  // Its order is -31000, ahead of the merge. The order is not the only way to a refresh:
  // GetButtons also refreshes when it is called before the frame hook, so an early reader still
  // gets this frame's keys.
  registry.AddComponent<KeyboardInputSource>("KeyboardInputSource", KeyboardInputSource::EXECUTION_ORDER);
  // Unlike the two sources above, this one passes no order and takes the default.
  registry.AddComponent<WiiInputSource>("WiiInputSource");
  RegisterTouchControls(registry);
  RegisterPrompts(registry);
  RegisterPlatformSwitches(registry);

  // The physics-step warning of ButtonInput.anyButtonDown reads the gameplay core's service.
  InstallFixedUpdateProbe();
}

}  // namespace game
