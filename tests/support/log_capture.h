#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log/log.h"

namespace engine::test {

/// Records every engine log line while it lives, so a test can check what was logged and at which level.
/// By default it also keeps the lines off standard error, so expected errors do not clutter the test output.
class LogCapture final : public LogSink {
public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;

  const std::vector<LogEntry>& Entries() const { return m_entries; }
  /// Texts of the lines at one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  int Count(LogLevel level) const;
  /// True when a line of this level has exactly this text.
  bool Has(LogLevel level, std::string_view text) const;
  /// True when a line of this level contains `part`.
  bool HasContaining(LogLevel level, std::string_view part) const;
  /// True when one line of this level contains every one of `parts` (a file name and a key, say).
  bool HasContainingAll(LogLevel level, std::initializer_list<std::string_view> parts) const;
  void Clear() { m_entries.clear(); }

private:
  std::vector<LogEntry> m_entries;
  bool m_quiet;
  bool m_echoBefore = true;  // standard error state to restore, so nested captures behave
};

}  // namespace engine::test
