/*
 * Translates configurable key lists into a button mask once per engine frame. While enabled the
 * component is on ButtonInput's list, and both its frame hook and GetButtons go through Refresh,
 * which reads the keys on the first call of a frame and keeps the mask for the rest. Run is not
 * bound like the others but worked out from movement.
 */
#include "input/keyboard_input_source.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"

namespace game {

namespace {

// One held key of the list is enough. An empty list is never held, so its button stays up, and an
// empty run list means that moving always runs.
bool AnyHeld(const std::vector<engine::KeyCode>& keys) {
  for (engine::KeyCode key : keys)
    if (engine::Input::GetKey(key)) return true;
  return false;
}

}  // namespace

void KeyboardInputSource::Fields(engine::FieldSink& f) {
  f.Add("m_leftKey", m_leftKey);
  f.Add("m_rightKey", m_rightKey);
  f.Add("m_upKey", m_upKey);
  f.Add("m_downKey", m_downKey);
  f.Add("m_devoKey", m_devoKey);
  f.Add("m_evoKeys", m_evoKeys);
  f.Add("m_runKey", m_runKey);
  f.Add("m_actionKey", m_actionKey);
  f.Add("m_jumpKey", m_jumpKey);
  f.Add("m_startKey", m_startKey);
  f.Add("m_okKey", m_okKey);
  f.Add("m_cancelKey", m_cancelKey);
  f.Add("m_optionKey", m_optionKey);
}

void KeyboardInputSource::OnEnable() { ButtonInput::RegisterInputSource(*this); }

void KeyboardInputSource::OnDisable() { ButtonInput::UnregisterInputSource(*this); }

void KeyboardInputSource::Update() { Refresh(); }

std::uint32_t KeyboardInputSource::GetButtons() {
  Refresh();
  return m_currentButtonCodes;
}

void KeyboardInputSource::Refresh() {
  const std::int64_t frame = engine::Time::frameCount();
  if (m_lastFrameUpdated >= frame) return;
  struct Binding {
    const std::vector<engine::KeyCode>* keys;
    ButtonCode button;
  };
  // Holds pointers, so the key lists are not copied each frame. The run keys are left out because
  // they take Run away instead of setting it.
  const Binding bindings[] = {
      {&m_leftKey, ButtonCode::Left},     {&m_rightKey, ButtonCode::Right},   {&m_upKey, ButtonCode::Up},
      {&m_downKey, ButtonCode::Down},     {&m_devoKey, ButtonCode::Devo},     {&m_evoKeys, ButtonCode::Evo},
      {&m_actionKey, ButtonCode::Action}, {&m_jumpKey, ButtonCode::Jump},     {&m_startKey, ButtonCode::Start},
      {&m_okKey, ButtonCode::Ok},         {&m_cancelKey, ButtonCode::Cancel}, {&m_optionKey, ButtonCode::Option},
  };
  std::uint32_t mask = 0;
  for (const Binding& b : bindings)
    if (AnyHeld(*b.keys)) mask |= Bits(b.button);
  // Moving runs; the run keys hold it back.
  if (!AnyHeld(m_runKey) && (mask & Bits(ButtonCode::Left | ButtonCode::Right)) != 0) mask |= Bits(ButtonCode::Run);
  // Left alone gives 64 + 8 = 72, Left with a run key gives 64, and a run key without a direction
  // adds nothing.
  m_currentButtonCodes = mask;
  m_lastFrameUpdated = frame;
}

}  // namespace game
