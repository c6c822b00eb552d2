/*
 * Collects log entries in memory from construction to destruction and answers questions about
 * them. The constructor registers the capture as a sink, Write appends each entry it is handed,
 * and the queries scan that list. Level and text are tested on the same entry, so a matching text
 * at another level does not count.
 */
#include "tests/support/log_capture.h"

#include <algorithm>

namespace engine::test {

LogCapture::LogCapture(bool quiet) : m_quiet(quiet) {
  // Read before the switch below, so a capture made inside a quiet one remembers false and does
  // not turn the echo back on too early.
  m_echoBefore = Log::StandardErrorEnabled();
  Log::AddSink(this);
  if (m_quiet) Log::SetStandardErrorEnabled(false);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(this);
  // Restoring the saved state suits nested captures as long as the inner one ends first.
  if (m_quiet) Log::SetStandardErrorEnabled(m_echoBefore);
}

void LogCapture::Write(const LogEntry& entry) { m_entries.push_back(entry); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const LogEntry& e : m_entries)
    if (e.level == level) texts.push_back(e.text);
  return texts;
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                        [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

// An empty `part` is found in any text, so it matches as soon as the level has an entry.
bool LogCapture::HasContaining(LogLevel level, std::string_view part) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(part) != std::string::npos; });
}

// The parts may occur in any order but must share one entry; an empty list matches any entry of
// the level.
bool LogCapture::HasContainingAll(LogLevel level, std::initializer_list<std::string_view> parts) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
    return e.level == level && std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
             return e.text.find(part) != std::string::npos;
           });
  });
}

}  // namespace engine::test
