#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/command_line.h"

namespace engine {

class Engine;
class ScriptedInput;
class StopSignals;
class TypeRegistry;
class Window;

/// What the executable gives the runner: the facts compiled into it and the game's registration.
struct RunnerSetup {
  std::string contentDirDefault;                          // data/ of the source tree; QUIB_CONTENT_DIR overrides
  std::function<void(TypeRegistry&)> registerTypes;       // every library's registration, in build order
  std::vector<ExtraOption> extraOptions;                  // the game's own command-line options
  /// Called once the start scene is in place, before its first frame, with the command line (the extra
  /// options' values included). The game may add objects of its own here.
  std::function<void(Engine&, const CommandLine&)> started;
};

/// Runs the game: sets up one Engine from the command line, the content folder and the data
/// directory, loads the start scene and drives frames until something asks to stop (Application::Quit,
/// --frames, the input file's quitAt, the window closing, SIGINT or SIGTERM). Headless runs use the
/// simulated clock (1/60 s a frame, or the input file's frameDeltas) and open no window and no sound
/// device; windowed runs open an SDL2 window, take real time from SDL's counter and pace to the
/// target frame rate. Without a display it says so and runs headless.
class Runner {
public:
  Runner(CommandLine options, RunnerSetup setup);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  /// The process exit code: 0 after a normal stop; 1 when the scripted input file cannot be used
  /// (nothing runs then) or set-up failed with an exception; 2 for a start scene that is not in the
  /// build list (the usage is printed, as for any bad command-line value).
  int Run();

  /// Frames run so far (the engine's frame count of the last frame).
  std::int64_t FramesRun() const { return m_framesRun; }

private:
  bool Start();
  void Loop();
  void Stop();
  void ApplySettings();
  void UpdateScreenSize();
  bool LoadStartScene();
  double NextDelta();
  bool ShouldStop() const;

  CommandLine m_options;
  RunnerSetup m_setup;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<Window> m_window;
  StopSignals* m_stopSignals = nullptr;     // installed for the length of Run()
  const ScriptedInput* m_input = nullptr;   // owned by the Engine's ScriptedInputState
  std::int64_t m_framesRun = 0;
  double m_lastFrameStart = 0.0;            // windowed: SDL counter seconds at the last frame start
  int m_windowWidth = 0;                    // windowed: the size last told to the devices
  int m_windowHeight = 0;
  bool m_controllers = false;               // windowed: SDL's game controller subsystem is up
  bool m_paused = false;                    // windowed: minimised, and the game told so
  int m_exitCode = 0;
};

/// The whole of quib's main: parses `args` (without the program name), answers --help and
/// --version on standard output, prints the problem and the usage on standard error for a bad
/// command line (exit code 2), else runs the game and returns its exit code.
int RunMain(std::span<const std::string_view> args, RunnerSetup setup);
int RunMain(int argc, const char* const* argv, RunnerSetup setup);

}  // namespace engine
