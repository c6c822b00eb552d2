#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/log/log.h"
#include "engine/render/render_options.h"

namespace engine {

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
};

/// What parsing the arguments gave: the options, or the one problem that stopped it
/// ("unknown option '--bogus'", "--frames: expected a whole number of at least 1, got 'x'").
struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string error;
};

/// Reads the arguments after the program name. A later option overrides an earlier one.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args);

/// The same over main's arguments, skipping argv[0].
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

/// The usage text printed for --help and on a bad command line, ending in a newline.
std::string_view CommandLineUsage();

}  // namespace engine
