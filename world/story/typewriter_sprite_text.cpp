/*
 * Reveals a stored UTF-8 string in a label step by step. TypeText stores the string and restarts
 * counter and clock; Update compares the elapsed time with the counter and shows a longer prefix.
 * Once the counter reaches the length, Update writes the whole text on each call, which is how
 * InstantText takes effect.
 */
#include "world/story/typewriter_sprite_text.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/time/time.h"
#include "presentation/audio/audio_singleton.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {
namespace {

// Continuation bytes look like 10xxxxxx, so the top two bits alone tell them apart.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// Code points of UTF-8 text: every byte that does not continue a letter starts one.
std::int32_t LetterCount(std::string_view text) {
  return static_cast<std::int32_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

/// The first `letters` letters of UTF-8 text, whole.
std::string_view FirstLetters(std::string_view text, std::int32_t letters) {
  std::size_t end = 0;
  for (std::int32_t seen = 0; end < text.size(); ++end) {
    // For "né!" and 2 letters, the second byte of é is passed over and the loop stops at "!",
    // giving three bytes.
    if (!IsContinuationByte(text[end]) && seen++ == letters) break;
  }
  return text.substr(0, end);
}

}  // namespace

void TypewriterSpriteText::Fields(engine::FieldSink& f) {
  f.Add("spriteText", spriteText);
  f.Add("secondsPerLetter", secondsPerLetter);
}

void TypewriterSpriteText::Awake() { Show(""); }

std::int32_t TypewriterSpriteText::length() const { return LetterCount(m_stringToType); }

void TypewriterSpriteText::Show(std::string_view text) {
  if (OvUITxt* label = spriteText.Get()) label->SetText(text);
}

void TypewriterSpriteText::TypeText(std::string textToType) {
  Show("");
  m_stringToType = std::move(textToType);
  counter = 0;
  m_startTime = engine::Time::realTime();
}

void TypewriterSpriteText::Update() {
  const std::int32_t total = length();
  if (engine::Time::realTime() - m_startTime > secondsPerLetter * static_cast<float>(counter)) {
    Show(FirstLetters(m_stringToType, counter));
    ++counter;
    if (counter < total) {
      if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::TypewriterBeep, true);
    }
    // Holds the counter at the total after the last step, and at 0 for an empty text.
    counter = std::clamp(counter, 0, total);
  }
  if (counter >= total) Show(m_stringToType);
}

}  // namespace game
