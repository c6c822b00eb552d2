#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "world/story/dialogue_data.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class PortraitSelector;
class TypewriterSpriteText;

/// The box on screen: it slides in from below, shows the speaker's portrait and name, types each line,
/// and goes on with Ok, Cancel or a lifted finger: a press while a line types shows it whole, the next
/// goes to the next line, and after the last one the box slides out. A press in the frame the box slid
/// in is not read, so the press that opened it (on the keyboard X is both Action and Cancel) never skips
/// the first line.
///
/// This is one line or conversation on the box; DialogueManager is the front that plays requests on it.
class DialogueBox final : public engine::Component {
public:
  static constexpr float SLIDE_SECONDS = 1.0f;   // real seconds, whatever the time scale

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  /// Says `conversation` from its first line.
  void Conversate(DialogueConversationData conversation);
  /// Says `linesToSay` (empty ones skipped), all by `portraitId`.
  void Conversate(const std::vector<std::string>& linesToSay, const std::string& portraitId);
  /// Says the next line of the current conversation.
  void SayLine();
  /// One line on the box, sliding it in when hidden; the current conversation is left as it is. Not
  /// the manager's ShowText, which is a whole play with its own end.
  void ShowText(const std::string& textToShow, const std::string& portraitId) { Speak(textToShow, portraitId); }
  void Speak(const std::string& stringID, const std::string& whoIsTalking);
  void MoveIn();
  /// Hides the box and raises DialogueCompleteEvent at once: the end does not wait for the slide.
  void MoveOut();
  /// Closes the box early; warns when it was not shown.
  void Close();
  /// The press: the whole line when it is still typing, else the next line or the slide out.
  void AdvanceText();
  static std::string GetLocalized(const std::string& stringID);
  void DispatchDialogueCompleteEvent() { DialogueCompleteEvent.Invoke(); }

  bool activeConversation() const { return m_activeConversation; }
  /// Whether the box reads its advance input: the typewriter's enabled flag.
  bool inputActive() const;
  void SetInputActive(bool active);
  const DialogueConversationData& currentConversation() const { return m_currentConversation; }
  std::int32_t currentLine() const { return m_currentLine; }

  /// Raised when the box starts to slide out.
  Delegate<> DialogueCompleteEvent{"DialogueBox.DialogueCompleteEvent"};

  engine::Ref<PortraitSelector> m_portraitSelector;
  engine::Ref<TypewriterSpriteText> speechText;
  engine::Ref<engine::SceneObject> offsetSceneObject;   // the part that slides
  engine::Ref<engine::SceneObject> inTransform;         // where it slides to when shown
  engine::Ref<engine::SceneObject> outTransform;        // and when hidden
  std::int64_t frameBecameActive = 0;                    // the frame of the last slide-in

private:
  void SlideTo(const engine::Ref<engine::SceneObject>& target);
  static bool PressedThisFrame();

  bool m_activeConversation = false;
  DialogueConversationData m_currentConversation;
  std::int32_t m_currentLine = 0;
};

}  // namespace game
