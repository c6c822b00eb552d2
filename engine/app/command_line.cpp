/*
 * Turns the program's arguments into a CommandLine or a single error text, and builds the matching
 * usage text. The argc/argv overload drops the program name and passes the rest to the span
 * overload, which walks the arguments once from left to right. Each one is tried as a plain
 * switch, then as a render option, then as an engine option with a value, and last as one of the
 * game's extras. The first problem ends the walk and no options are returned. Printing and opening
 * files are left to the caller.
 */
#include "engine/app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace engine {

namespace {

// Kept by hand beside the parser: a new engine option shows up in the help only when it is added
// both to the summary and to the list.
constexpr std::string_view USAGE =
    "usage: quib [--headless] [--frames N] [--input FILE] [--data-dir DIR] [--scene NAME|INDEX]\n"
    "            [--seed N] [--log-level info|warning|error] [--log-file FILE]\n"
    "            [--record-input FILE] [--input-log FILE] [--screenshot-every N] [--screenshot-at FRAMES]\n"
    "            [--screenshot-dir DIR] [--debug-lines] [--help] [--version]\n"
    "\n"
    "  --headless           run without a window or sound device\n"
    "  --frames N           quit after frame N\n"
    "  --input FILE         replay the scripted input file FILE\n"
    "  --data-dir DIR       keep preferences and saves in DIR\n"
    "  --scene NAME|INDEX   start with this build-list scene instead of scene 0\n"
    "  --seed N             seed the random source with N\n"
    "  --log-level LEVEL    write log lines of LEVEL and above (default info)\n"
    "  --log-file FILE      also write the log to FILE\n"
    "  --record-input FILE  record this run's input to FILE, a scripted input file for --input\n"
    "  --input-log FILE     write the input the devices report each frame to FILE\n"
    "  --screenshot-every N write every Nth frame to DIR/frame-NNNNNN.png (N >= 1)\n"
    "  --screenshot-at FRAMES  write these frames, e.g. 1,60,100-105\n"
    "  --screenshot-dir DIR folder of the screenshots (default screenshots, made when missing)\n"
    "  --debug-lines        draw debug lines over every camera\n"
    "  --help               print this text and exit\n"
    "  --version            print the version and exit\n";

// Only plain decimal digits: no sign, no spaces, no "0x", so "--frames -5" or "--seed 1e3"
// are refused instead of read as something else.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still be too large: 99999999999 does not fit a 32-bit int, so from_chars
  // reports an error and the text is refused, not cut short.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

CommandLineResult ParseCommandLine(std::span<const std::string_view> args, std::span<const ExtraOption> extras) {
  CommandLine options;
  // A failed parse has no options at all, even those read before the problem, so callers can tell
  // failure by the empty optional.
  const auto fail = [](std::string error) { return CommandLineResult{std::nullopt, std::move(error)}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    bool renderTakesValue = false;
    if (IsRenderOption(arg, renderTakesValue)) {
      std::string_view value;
      if (renderTakesValue) {
        if (i + 1 >= args.size()) return fail(std::string(arg) + ": missing value");
        // Advancing i here consumes the value, so the loop does not read it as an argument of its
        // own. An empty value is passed on for ParseRenderOption to judge.
        value = args[++i];
      }
      std::string error;
      if (!ParseRenderOption(arg, value, options.render, error)) return fail(error);
      continue;
    }
    // These names and the else-if chain below must agree. A name missing here is refused as
    // unknown; one missing from the chain has its value read and dropped.
    const bool takesValue = arg == "--frames" || arg == "--input" || arg == "--data-dir" || arg == "--scene" ||
                            arg == "--seed" || arg == "--log-level" || arg == "--log-file" ||
                            arg == "--record-input" || arg == "--input-log";
    const ExtraOption* extra = nullptr;
    // Extras are searched only for names the engine does not take itself. If two extras share a
    // name, the first listed is used.
    if (!takesValue) {
      for (const ExtraOption& option : extras) {
        if (option.name == arg) {
          extra = &option;
          break;
        }
      }
    }
    if (!takesValue && extra == nullptr) {
      if (arg.starts_with("-")) return fail("unknown option " + Quoted(arg));
      return fail("unexpected argument " + Quoted(arg));
    }
    if (i + 1 >= args.size()) return fail(std::string(arg) + ": missing value");
    // The next argument is taken whatever it looks like: "--input --headless" names a file
    // "--headless" and does not switch to headless.
    const std::string_view value = args[++i];
    // Refusing empty values here also lets the scene branch call value.front(), which needs at
    // least one character.
    if (value.empty()) return fail(std::string(arg) + ": empty value");

    if (extra != nullptr) {
      // An earlier value is replaced, not followed by a second entry, because Extra returns the
      // first match and the later option has to win.
      auto given = std::find_if(options.extras.begin(), options.extras.end(),
                                [&](const auto& entry) { return entry.first == extra->name; });
      if (given != options.extras.end()) given->second = value;
      else options.extras.emplace_back(extra->name, std::string(value));
    } else if (arg == "--frames") {
      const std::optional<int> frames = ParseWhole<int>(value);
      // Zero is refused because frame numbers start at 1.
      if (!frames || *frames < 1) return fail("--frames: expected a whole number of at least 1, got " + Quoted(value));
      options.frames = frames;
    } else if (arg == "--input") {
      options.inputFile = value;
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--scene") {
      // A build-list name never starts with a digit, so digits always mean an index.
      if (value.front() >= '0' && value.front() <= '9') {
        const std::optional<int> index = ParseWhole<int>(value);
        // Reached by text such as "3a", which starts like an index and is refused, not looked up
        // as a name.
        if (!index) return fail("--scene: expected a scene name or index, got " + Quoted(value));
        options.sceneIndex = index;
        // Name and index exclude each other. Clearing the other one makes the last --scene count:
        // LoadStartScene checks the name first and would otherwise prefer an older one.
        options.sceneName.reset();
      } else {
        options.sceneName = std::string(value);
        options.sceneIndex.reset();
      }
    } else if (arg == "--seed") {
      // Read as 64 bits without a sign, so seeds up to 18446744073709551615 are accepted.
      const std::optional<std::uint64_t> seed = ParseWhole<std::uint64_t>(value);
      if (!seed) return fail("--seed: expected a whole number, got " + Quoted(value));
      options.seed = seed;
    } else if (arg == "--log-level") {
      LogLevel level = LogLevel::Info;
      if (!ParseLogLevel(value, level)) return fail("--log-level: expected info, warning or error, got " + Quoted(value));
      options.logLevel = level;
    } else if (arg == "--log-file") {
      options.logFile = value;
    } else if (arg == "--record-input") {
      options.recordInputFile = value;
    } else if (arg == "--input-log") {
      options.inputLogFile = value;
    }
  }
  return CommandLineResult{std::move(options), {}};
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv, std::span<const ExtraOption> extras) {
  std::vector<std::string_view> args;
  // Starts at 1 to leave out the program name. The views borrow argv's characters, which must stay
  // alive during the parse.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(std::span<const std::string_view>(args), extras);
}

std::optional<std::string> CommandLine::Extra(std::string_view name) const {
  for (const auto& [option, value] : extras) {
    if (option == name) return value;
  }
  return std::nullopt;
}

std::string CommandLineUsage(std::span<const ExtraOption> extras) {
  std::string usage(USAGE);
  if (extras.empty()) return usage;
  usage += "\ngame options:\n";
  for (const ExtraOption& option : extras) {
    // "  --something NAME" is 18 characters and is padded to 23; a left part of 30 characters
    // grows to 31, so the help never touches it.
    std::string left = "  " + option.name + " " + option.valueName;
    // The engine's lines put the help at column 23; a longer name gets one space.
    left.resize(std::max<std::size_t>(left.size() + 1, 23), ' ');
    usage += left + option.help + "\n";
  }
  return usage;
}

}  // namespace engine
