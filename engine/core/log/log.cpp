#include "engine/core/log/log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {

namespace {

struct LogState {
  std::recursive_mutex mutex;  // recursive: a sink may log while it is being written to
  LogLevel level = LogLevel::Info;
  bool standardError = true;
  std::FILE* file = nullptr;
  std::vector<LogSink*> sinks;
  Log::ContextNamer namer = nullptr;
};

LogState& State() {
  // Deliberately never destroyed: a static destructor elsewhere may still log on the way out.
  static LogState* const state = new LogState;
  return *state;
}

std::string_view Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

bool ParseLogLevel(std::string_view text, LogLevel& level) {
  for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    if (text == LogLevelName(l)) {
      level = l;
      return true;
    }
  }
  return false;
}

void Log::Write(LogLevel level, std::string_view text, const SceneObject* context) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogEntry entry{level, std::string(text), {}};
  if (context != nullptr && s.namer != nullptr) entry.context = s.namer(*context);

  if (level >= s.level && (s.standardError || s.file != nullptr)) {
    std::string line(Prefix(level));
    line += entry.text;
    if (!entry.context.empty()) line += " (object '" + entry.context + "')";
    line += '\n';
    if (s.standardError) std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file != nullptr) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fflush(s.file);  // a crash right after an error must not lose the line that explains it
    }
  }
  // Index loop: a sink may add or remove sinks while we are inside it.
  for (std::size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i]->Write(entry);
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::Level() {
  std::lock_guard lock(State().mutex);
  return State().level;
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
  // A run told to log into logs/today/ expects the log there, not a missing folder and standard error only.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (!error) s.file = std::fopen(path.c_str(), "w");
  if (s.file == nullptr) {
    std::string line = "error: cannot open log file '" + path + "'";
    if (error) line += " (cannot make its folder '" + folder.string() + "': " + error.message() + ")";
    line += "; logging to standard error only\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return false;
  }
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetStandardErrorEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().standardError = enabled;
}

bool Log::StandardErrorEnabled() {
  std::lock_guard lock(State().mutex);
  return State().standardError;
}

void Log::AddSink(LogSink* sink) {
  if (sink == nullptr) return;
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetContextNamer(ContextNamer namer) {
  std::lock_guard lock(State().mutex);
  State().namer = namer;
}

}  // namespace engine
