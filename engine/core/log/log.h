#pragma once

#include <string>
#include <string_view>

namespace engine {

class SceneObject;

/// Severity of a log line; the level filter drops lines below the chosen one.
enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// Text of a level as written on the command line and in the log: "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);
/// Parses "info", "warning" or "error"; false (and level untouched) for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);

/// One line as the engine logged it: the caller's exact text, and the name of the context object if one was
/// given (empty otherwise).
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::string context;
};

/// Receives every logged line, whatever the level filter says: test captures, the on-screen console.
/// Called on the thread that logged, under the log's lock; a sink may log again from inside Write.
class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

/// The engine log. Lines go to standard error (warnings and errors prefixed "warning: " and "error: "),
/// to the log file when one is open, and to every registered sink. The text is never changed; a context
/// object's name is appended on standard error and in the file only, as " (object 'Name')".
/// Process-wide and thread-safe, so a line from any thread or from before the Engine exists is kept.
class Log {
public:
  static void Info(std::string_view text, const SceneObject* context = nullptr) {
    Write(LogLevel::Info, text, context);
  }
  static void Warning(std::string_view text, const SceneObject* context = nullptr) {
    Write(LogLevel::Warning, text, context);
  }
  static void Error(std::string_view text, const SceneObject* context = nullptr) {
    Write(LogLevel::Error, text, context);
  }
  static void Write(LogLevel level, std::string_view text, const SceneObject* context = nullptr);

  /// Lines below this level are left out of standard error and the file (sinks still get them). Default Info.
  static void SetLevel(LogLevel level);
  static LogLevel Level();

  /// Starts writing to `path` (truncated first), replacing any file open before; makes the folders of
  /// `path` that are missing. False, with an error on standard error, when it cannot be opened; the log
  /// then goes on without a file.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  /// Turns the standard error output off and on (on by default); the file and the sinks are not affected.
  static void SetStandardErrorEnabled(bool enabled);
  static bool StandardErrorEnabled();

  /// Sinks are not owned; remove one before it is destroyed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);

  /// How a context object is named in log lines. The scene-object code installs this; until then a context
  /// adds nothing.
  using ContextNamer = std::string (*)(const SceneObject& object);
  static void SetContextNamer(ContextNamer namer);
};

}  // namespace engine
