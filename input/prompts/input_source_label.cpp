/*
 * Picks one localisation key for the current input kind and gives it to the object's text
 * components. Start calls ChosenKey once and does not read the kind again, so a later change of
 * controller leaves the key as it was.
 */
#include "input/prompts/input_source_label.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/strings.h"
#include "input/buttons/button_input.h"
#include "input/prompts/input_kind_name.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void InputSourceLabel::Fields(engine::FieldSink& f) {
  f.Add("m_xboxText", m_xboxText);
  f.Add("m_playstationText", m_playstationText);
  f.Add("m_keyboardText", m_keyboardText);
  f.Add("m_wiiText", m_wiiText);
  f.Add("m_touchText", m_touchText);
}

std::string InputSourceLabel::ChosenKey() const {
  const ButtonInput::InputType kind = ButtonInput::inputSource();
  std::string key;
  switch (kind) {
    case ButtonInput::InputType::Xbox: key = m_xboxText; break;
    case ButtonInput::InputType::Playstation: key = m_playstationText; break;
    case ButtonInput::InputType::Keyboard: key = m_keyboardText; break;
    case ButtonInput::InputType::WiiU: key = m_wiiText; break;
    case ButtonInput::InputType::Touch: key = m_touchText; break;
  }
  // key starts empty, so this one test covers both a field left unset and a kind that has no case
  // above.
  if (!key.empty()) return key;
  engine::Log::Warning("InputSourceLabel doesn't have an assigned value for ButtonInput " + InputKindName(kind) +
                           ". Using keyboard as fallback",
                       &Object());
  return m_keyboardText;
}

void InputSourceLabel::Start() {
  const std::string key = ChosenKey();
  if (auto* localise = GetComponent<engine::ui::LocalizedText>()) localise->SetKey(key);
  // LocalizedText takes the key, while OvUITxt takes finished text, so the lookup happens here.
  // Either component may be absent without affecting the other.
  if (OvUITxt* text = GetComponent<OvUITxt>()) text->SetText(engine::ui::Strings::Get(key));
}

}  // namespace game
