/*
 * Translates controller state into a button mask once per engine frame. Enabling resolves the
 * mapping's names to indexes and then joins ButtonInput's list; after that Refresh reads the
 * device by index, and both the frame hook and GetButtons go through it. The frame number stored
 * with the mask is what keeps the two from reading the device twice.
 */
#include "input/gamepad_input_source.h"

#include <string>
#include <string_view>

#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "engine/device/input_map.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"

namespace game {

namespace {

constexpr float STICK_THRESHOLD = 0.2f;
constexpr float STICK_DOWN_THRESHOLD = 0.75f;   // a deeper push, so running along does not crouch
constexpr float TRIGGER_THRESHOLD = 0.5f;

// A missing name is reported once per enabling, not each frame, and its negative index is kept as
// the binding.
int ActionIndex(const engine::InputMap& map, std::string_view name, const engine::SceneObject& owner) {
  const int index = map.FindAction(name);
  if (index < 0) {
    engine::Log::Warning("GamepadInputSource: the input mapping has no button action '" + std::string(name) +
                             "'; it is never held",
                         &owner);
  }
  return index;
}

int AxisIndex(const engine::InputMap& map, std::string_view name, const engine::SceneObject& owner) {
  const int index = map.FindAxis(name);
  if (index < 0) {
    engine::Log::Warning("GamepadInputSource: the input mapping has no axis '" + std::string(name) + "'; it reads 0",
                         &owner);
  }
  return index;
}

}  // namespace

void GamepadInputSource::OnEnable() {
  // Indexes are taken from the mapping that is current now. If another mapping becomes current,
  // the component must be enabled again to pick up its indexes.
  const engine::InputMap& map = engine::InputMap::Current();
  const engine::SceneObject& o = Object();
  m_bindings.dPadLeft = ActionIndex(map, "DPadLeft", o);
  m_bindings.dPadRight = ActionIndex(map, "DPadRight", o);
  m_bindings.dPadUp = ActionIndex(map, "DPadUp", o);
  m_bindings.dPadDown = ActionIndex(map, "DPadDown", o);
  m_bindings.action1 = ActionIndex(map, "Action1", o);
  m_bindings.action2 = ActionIndex(map, "Action2", o);
  m_bindings.action3 = ActionIndex(map, "Action3", o);
  m_bindings.action4 = ActionIndex(map, "Action4", o);
  m_bindings.start = ActionIndex(map, "Start", o);
  m_bindings.menu = ActionIndex(map, "Menu", o);
  m_bindings.pause = ActionIndex(map, "Pause", o);
  m_bindings.back = ActionIndex(map, "Back", o);
  m_bindings.select = ActionIndex(map, "Select", o);
  m_bindings.leftStickX = AxisIndex(map, "LeftStickX", o);
  m_bindings.leftStickY = AxisIndex(map, "LeftStickY", o);
  m_bindings.leftTrigger = AxisIndex(map, "LeftTrigger", o);
  m_bindings.rightTrigger = AxisIndex(map, "RightTrigger", o);
  // Registered last, so a merge that reaches this source finds the bindings filled in.
  ButtonInput::RegisterInputSource(*this);
}

void GamepadInputSource::OnDisable() { ButtonInput::UnregisterInputSource(*this); }

void GamepadInputSource::Update() { Refresh(); }

std::uint32_t GamepadInputSource::GetButtons() {
  Refresh();
  return m_currentButtonCodes;
}

void GamepadInputSource::Refresh() {
  const std::int64_t frame = engine::Time::frameCount();
  // Frame numbers start at 1 and the stored one at 0, so the first call reads the device. Later
  // calls in the same frame keep the mask.
  if (m_lastFrameUpdated >= frame) return;
  using engine::Input;
  const Bindings& b = m_bindings;
  const float stickX = Input::PadAxis(b.leftStickX);
  const float stickY = Input::PadAxis(b.leftStickY);
  const bool action1 = Input::PadAction(b.action1);
  const bool action2 = Input::PadAction(b.action2);
  const bool action4 = Input::PadAction(b.action4);

  // Set even when nothing is touched; ButtonInput's merge drops it unless this source also holds
  // Left or Right.
  std::uint32_t mask = Bits(ButtonCode::Run);
  // The pad and the stick are tested separately, so D-pad left with the stick pushed right holds
  // both directions, 64 + 128 = 192. A stick at exactly -0.2 does not count.
  if (Input::PadAction(b.dPadLeft) || stickX < -STICK_THRESHOLD) mask |= Bits(ButtonCode::Left);
  if (Input::PadAction(b.dPadRight) || stickX > STICK_THRESHOLD) mask |= Bits(ButtonCode::Right);
  // Down and Up are not symmetric on the stick: -0.5 holds nothing, while 0.5 holds Up. The D-pad
  // needs no such margin.
  if (Input::PadAction(b.dPadDown) || stickY < -STICK_DOWN_THRESHOLD) mask |= Bits(ButtonCode::Down);
  if (Input::PadAction(b.dPadUp) || stickY > STICK_THRESHOLD) mask |= Bits(ButtonCode::Up);
  // The left trigger gives Devo alone, but action2 also gives Cancel further down: 8 + 4 + 2048 =
  // 2060 with Run. The right trigger and action4 split the same way over Evo and Option.
  if (Input::PadAxis(b.leftTrigger) > TRIGGER_THRESHOLD || action2) mask |= Bits(ButtonCode::Devo);
  if (Input::PadAxis(b.rightTrigger) > TRIGGER_THRESHOLD || action4) mask |= Bits(ButtonCode::Evo);
  // One press sets both bits, 2 + 1024 = 1026, so gameplay asking for Jump and a menu asking for
  // Ok see it in the same frame.
  if (action1) mask |= Bits(ButtonCode::Jump | ButtonCode::Ok);
  if (Input::PadAction(b.start) || Input::PadAction(b.menu) || Input::PadAction(b.pause))
    mask |= Bits(ButtonCode::Start);
  if (action2 || Input::PadAction(b.back) || Input::PadAction(b.select)) mask |= Bits(ButtonCode::Cancel);
  if (action4) mask |= Bits(ButtonCode::Option);
  if (Input::PadAction(b.action3)) mask |= Bits(ButtonCode::Action);
  // The bumpers are bound in the mapping but hold no logical button.
  m_currentButtonCodes = mask;
  m_lastFrameUpdated = frame;
}

}  // namespace game
