#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/render/render_options.h"

namespace engine {

/// An option the game adds to the command line before it is read: always followed by one value, listed
/// under its own heading in the usage. The engine only carries its value to the game.
struct ExtraOption {
  std::string name;        // "--something"
  std::string valueName;   // shown after the name in the usage ("NAME")
  std::string help;        // one line
};

/// The options of the quib executable, read once by the Runner. A default-constructed
/// CommandLine is a windowed run of scene 0 with nothing scripted.
struct CommandLine {
  bool headless = false;
  RenderOptions render;                  // screenshots and debug lines
  std::optional<int> frames;             // quit after this frame (frame numbers start at 1)
  std::string inputFile;                 // scripted input file; empty when none
  std::string dataDir;                   // persistent data directory; empty: the usual rule
  std::optional<std::string> sceneName;  // start scene by build-list name...
  std::optional<int> sceneIndex;         // ...or by index; neither: scene 0
  std::optional<std::uint64_t> seed;     // random seed; none: the default of the run kind
  std::optional<LogLevel> logLevel;      // none: info
  std::string logFile;                   // also write the log here; empty when none
  std::string recordInputFile;           // record this run's input as a scripted file; empty when none
  std::string inputLogFile;              // write what the devices report each frame; empty when none
  bool help = false;
  bool version = false;
  /// Values of the extra options given, by option name ("--something"); a later one overrides.
  std::vector<std::pair<std::string, std::string>> extras;

  /// The value given for extra option `name`, or nothing when it was not on the command line.
  std::optional<std::string> Extra(std::string_view name) const;
};

/// What parsing the arguments gave: the options, or the one problem that stopped it
/// ("unknown option '--bogus'", "--frames: expected a whole number of at least 1, got 'x'").
struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string error;
};

/// Reads the arguments after the program name. A later option overrides an earlier one. `extras` are
/// the game's own options, accepted besides the engine's; one that shares a name with an engine option
/// is never reached.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args, std::span<const ExtraOption> extras = {});

/// The same over main's arguments, skipping argv[0].
CommandLineResult ParseCommandLine(int argc, const char* const* argv, std::span<const ExtraOption> extras = {});

/// The usage text printed for --help and on a bad command line, ending in a newline; the extra options
/// follow the engine's under their own heading.
std::string CommandLineUsage(std::span<const ExtraOption> extras = {});

}  // namespace engine
