#pragma once

#include <string>
#include <vector>

#include "engine/core/log/log.h"

namespace engine::test {

/// Collects every line logged while it lives, and keeps standard error quiet meanwhile.
class LogCapture final : public LogSink {
public:
  LogCapture() {
    m_stderr = Log::StandardErrorEnabled();
    Log::SetStandardErrorEnabled(false);
    Log::AddSink(this);
  }
  ~LogCapture() override {
    Log::RemoveSink(this);
    Log::SetStandardErrorEnabled(m_stderr);
  }
  void Write(const LogEntry& entry) override { entries.push_back(entry); }

  int Count(LogLevel level) const {
    int n = 0;
    for (const LogEntry& e : entries) n += e.level == level ? 1 : 0;
    return n;
  }
  /// True when some line of that level contains every one of `parts`.
  bool Has(LogLevel level, std::initializer_list<std::string> parts) const {
    for (const LogEntry& e : entries) {
      if (e.level != level) continue;
      bool all = true;
      for (const std::string& p : parts) all = all && e.text.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  std::vector<LogEntry> entries;

private:
  bool m_stderr = true;
};

}  // namespace engine::test
