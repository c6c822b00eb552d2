#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUITxt;

/// Types a text into a label letter by letter on real time, so typing keeps its pace whatever the pause
/// state. Letter k shows once more than k × `secondsPerLetter` seconds have passed since TypeText, at
/// most one a frame; the first step shows none, and the last letter comes with the one before it. Every
/// step but the last beeps (TypewriterBeep). Letters are the text's characters, never its bytes.
///
/// Disabled, it types nothing; enabled again, it catches up one letter a frame. The dialogue box uses
/// its enabled flag as its input switch.
class TypewriterSpriteText final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  /// Starts typing `textToType` from an empty label.
  void TypeText(std::string textToType);
  /// Jumps to the whole text; the label shows it at the next step.
  void InstantText() { counter = length(); }

  /// The text's length in letters.
  std::int32_t length() const;
  bool isFinished() const { return counter >= length(); }
  const std::string& stringToType() const { return m_stringToType; }

  engine::Ref<OvUITxt> spriteText;   // the label typed into
  float secondsPerLetter = 0.03f;
  std::int32_t counter = 0;          // letters revealed

private:
  void Show(std::string_view text);

  std::string m_stringToType;
  float m_startTime = 0.0f;          // real seconds when typing began
};

}  // namespace game
