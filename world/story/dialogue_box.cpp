/*
 * Shows a conversation one line at a time and turns presses into progress. Conversate stores the
 * lines and resets the index, SayLine passes the line at the index to Speak, and Speak slides the
 * box in when needed, sets the portrait and starts the typewriter. Update then reads presses, and
 * AdvanceText completes the typing, says the next line or calls MoveOut, whose event tells
 * listeners that the play is over. m_activeConversation is the shown state that Update, Speak and
 * Close depend on.
 */
#include "world/story/dialogue_box.h"

#include <algorithm>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/strings.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "world/story/portrait_selector.h"
#include "world/story/typewriter_sprite_text.h"

namespace game {

void DialogueBox::Fields(engine::FieldSink& f) {
  f.Add("m_portraitSelector", m_portraitSelector);
  f.Add("speechText", speechText);
  f.Add("offsetSceneObject", offsetSceneObject);
  f.Add("inTransform", inTransform);
  f.Add("outTransform", outTransform);
}

void DialogueBox::Awake() { SetInputActive(true); }

// Without a typewriter this is false, so Update then reads no presses.
bool DialogueBox::inputActive() const {
  const TypewriterSpriteText* typewriter = speechText.Get();
  return typewriter != nullptr && typewriter->IsEnabled();
}

void DialogueBox::SetInputActive(bool active) {
  if (TypewriterSpriteText* typewriter = speechText.Get()) typewriter->SetEnabled(active);
}

bool DialogueBox::PressedThisFrame() {
  if (ButtonInput::GetButtonDown(ButtonCode::Ok) || ButtonInput::GetButtonDown(ButtonCode::Cancel)) return true;
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  return std::any_of(touches.begin(), touches.end(),
                     [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Ended; });
}

void DialogueBox::Update() {
  if (!inputActive() || !m_activeConversation) return;
  // With a slide-in at frame 100, a press in frame 100 fails 100 < 100 and is dropped; from frame
  // 101 on presses count.
  if (PressedThisFrame() && frameBecameActive < engine::Time::frameCount()) AdvanceText();
}

void DialogueBox::Conversate(DialogueConversationData conversation) {
  m_currentConversation = std::move(conversation);
  m_currentLine = 0;
  SayLine();
}

void DialogueBox::Conversate(const std::vector<std::string>& linesToSay, const std::string& portraitId) {
  Conversate(DialogueConversationData(linesToSay, portraitId));
}

void DialogueBox::SayLine() {
  const auto& lines = m_currentConversation.characterLines;
  if (m_currentLine < 0 || static_cast<std::size_t>(m_currentLine) >= lines.size()) return;   // the manager ends empty plays
  const DialogueLineData line = lines[static_cast<std::size_t>(m_currentLine)];
  Speak(line.stringId, line.who);
  // The index now names the next line, not the one on screen: with two lines it is 2 while the
  // last shows, so in AdvanceText 2 < 2 fails and a press after the typing slides the box out.
  ++m_currentLine;
}

void DialogueBox::Speak(const std::string& stringID, const std::string& whoIsTalking) {
  if (!m_activeConversation) MoveIn();
  if (PortraitSelector* portraits = m_portraitSelector.Get()) portraits->DisplayPortrait(whoIsTalking);
  if (TypewriterSpriteText* typewriter = speechText.Get()) typewriter->TypeText(GetLocalized(stringID));
}

void DialogueBox::SlideTo(const engine::Ref<engine::SceneObject>& target) {
  engine::SceneObject* offset = offsetSceneObject.Get();
  const engine::SceneObject* to = target.Get();
  // A missing reference skips only the animation; MoveIn and MoveOut still change the shown state.
  if (offset == nullptr || to == nullptr) return;
  engine::tween::MoveTo(*offset, {.position = to->GetTransform().Position(), .time = SLIDE_SECONDS, .ignoreTimeScale = true});
}

void DialogueBox::MoveIn() {
  SlideTo(inTransform);
  m_activeConversation = true;
  frameBecameActive = engine::Time::frameCount();
}

// The flag falls and the slide out starts before the event, so a listener sees a closed box, and
// one that opens it again has its slide in started last.
void DialogueBox::MoveOut() {
  m_activeConversation = false;
  SlideTo(outTransform);
  DialogueCompleteEvent.Invoke();
}

void DialogueBox::Close() {
  if (!m_activeConversation) {
    engine::Log::Warning("{" + engine::FormatFloat(engine::Time::realTime()) + "} No open dialogue box to close.", &Object());
  }
  MoveOut();
}

void DialogueBox::AdvanceText() {
  TypewriterSpriteText* typewriter = speechText.Get();
  if (typewriter == nullptr) return;
  if (!typewriter->isFinished()) {
    typewriter->InstantText();
    return;
  }
  if (static_cast<std::size_t>(m_currentLine) < m_currentConversation.characterLines.size()) {
    SayLine();
  } else {
    MoveOut();
  }
}

std::string DialogueBox::GetLocalized(const std::string& stringID) { return engine::ui::Strings::Get(stringID); }

}  // namespace game
