/*
 * Keeps a rolling text of Skrivo's lines and shows it on the label found on the same object. The
 * component listens to the log event only while enabled, and OnLogLine puts each new line in front
 * of the old text, then cuts the tail.
 */
#include "framework/logging/skrivo_display.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "framework/logging/skrivo.h"

namespace game {

void SkrivoDisplay::Fields(engine::FieldSink& f) {
  f.Add("maxLengthPerMessage", maxLengthPerMessage);
  f.Add("pastLogs", pastLogs);
}

void SkrivoDisplay::Awake() { m_attachedText = engine::Ref<engine::ui::Label>(GetComponent<engine::ui::Label>()); }

void SkrivoDisplay::Start() {
  if (engine::ui::Canvas* canvas = Object().GetComponentInParent<engine::ui::Canvas>(true)) canvas->Object().MarkPersistent();
}

void SkrivoDisplay::OnEnable() {
  Skrivo::LogEvent().Remove(*this, &SkrivoDisplay::OnLogLine);   // never twice
  Skrivo::LogEvent().Add(*this, &SkrivoDisplay::OnLogLine);
}

void SkrivoDisplay::OnDisable() { Skrivo::LogEvent().Remove(*this, &SkrivoDisplay::OnLogLine); }

// Bytes of the form 10xxxxxx continue a character; any other byte starts one. The cut falls at the
// start of character count + 1: for "é!" (C3 A9 21) and count 1, the third byte triggers it and
// the two bytes of "é" are returned. The result is a view into `text`, so `text` must outlive it.
std::string_view SkrivoDisplay::FirstCodePoints(std::string_view text, int count) {
  if (count <= 0) return {};
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (lead && seen++ == count) return text.substr(0, i);
  }
  return text;
}

void SkrivoDisplay::OnLogLine(const std::string& line) {
  std::string next(FirstCodePoints(line, maxLengthPerMessage));
  // The separator is added after the cut, so a full entry takes 250 + 2 characters by default, and
  // 5000 hold 19 full entries and part of a twentieth.
  next += "\n\n";
  next += pastLogs;
  pastLogs.assign(FirstCodePoints(next, MAX_TOTAL_LENGTH));
  if (engine::ui::Label* label = m_attachedText.Get()) label->SetText(pastLogs);
}

}  // namespace game
