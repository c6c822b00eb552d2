/*
 * Takes the program from its arguments to its exit code. RunMain answers bad arguments, --help and
 * --version itself and otherwise builds a Runner, whose Run goes through Start, Loop and Stop.
 * Start reads the input file, opens the window, sets up the engine and its services and loads the
 * first scene. Loop passes window events on and runs one engine frame per round, and Stop takes
 * everything down again. Without a window the same path runs headless. Exit code 2 stands for bad
 * arguments or an unknown scene, 1 for an unusable input file or an unexpected exception.
 */
#include "engine/app/runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/app/stop_signals.h"
#include "engine/app/window.h"
#include "engine/audio/audio_stage.h"
#include "engine/core/engine.h"
#include "engine/core/input/scripted_input.h"
#include "engine/core/input/scripted_input_state.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/util/data_directory.h"
#include "engine/core/util/random.h"
#include "engine/device/device_input.h"
#include "engine/device/sdl_input_intake.h"
#include "engine/render/render_setup.h"

#include <SDL.h>

namespace engine {

namespace {

constexpr const char* WINDOW_TITLE = "Quib";
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 720;

std::string ContentDir(const std::string& compiledIn) {
  const char* overridden = std::getenv("QUIB_CONTENT_DIR");
  // A variable that is set but empty counts as not set, so the compiled-in folder still applies.
  if (overridden != nullptr && *overridden != '\0') return overridden;
  return compiledIn;
}

void PrintUsageError(const std::string& problem, std::span<const ExtraOption> extras) {
  std::fprintf(stderr, "quib: %s\n", problem.c_str());
  const std::string usage = CommandLineUsage(extras);
  std::fwrite(usage.data(), 1, usage.size(), stderr);
}

}  // namespace

Runner::Runner(CommandLine options, RunnerSetup setup) : m_options(std::move(options)), m_setup(std::move(setup)) {}

Runner::~Runner() = default;

int Runner::Run() {
  StopSignals stopSignals;
  // The object lives on this stack frame, so the pointer holds just until Run returns. Stop still
  // reads it, which is why it is cleared after that call.
  m_stopSignals = &stopSignals;
  try {
    if (Start()) Loop();
  } catch (const std::exception& e) {
    // Hooks, routines and stages are guarded by the Engine; this is the runner's own set-up.
    Log::Error(std::string("quib: stopped by an unexpected error: ") + e.what());
    m_exitCode = 1;
  }
  // Reached after a normal end, a refused start and an exception alike, so Stop has to cope with a
  // runner that is only partly set up.
  Stop();
  m_stopSignals = nullptr;
  return m_exitCode;
}

bool Runner::Start() {
  // Level and file come first so that the messages of the start itself are filtered and written as
  // asked.
  Log::SetLevel(m_options.logLevel.value_or(LogLevel::Info));
  if (!m_options.logFile.empty()) Log::OpenFile(m_options.logFile);

  // The input file is read before anything else starts, so a broken one stops the run at once
  // instead of playing something other than what was recorded.
  std::optional<ScriptedInput> input;
  if (!m_options.inputFile.empty()) {
    ScriptedInputReport report;
    input = ScriptedInput::Load(m_options.inputFile, report);
    for (const std::string& warning : report.warnings) Log::Warning(warning);
    for (const std::string& error : report.errors) Log::Error(error);
    // Warnings alone let the run go on; only a load that gives no input stops it.
    if (!input) {
      Log::Error("quib: cannot use the scripted input file '" + m_options.inputFile + "'");
      m_exitCode = 1;
      return false;
    }
  }

  // A local copy, because a missing display also turns the run headless. The rest of Start must
  // use this value and not m_options.headless.
  bool headless = m_options.headless;
  if (!headless) {
    // SDL reads some hints only while a subsystem starts, so they have to be set before the window
    // is opened.
    SdlInputIntake::ConfigureHints();
    std::string whyNot;
    m_window = Window::Open(WINDOW_TITLE, WINDOW_WIDTH, WINDOW_HEIGHT, whyNot);
    if (!m_window) {
      std::fprintf(stderr, "quib: no display found, running headless\n");
      Log::Info("quib: " + whyNot);
      headless = true;
    } else if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Warning(std::string("quib: game controllers are not available: ") + SDL_GetError());
    } else {
      // Remembers that the subsystem was started, so Stop shuts it down only in that case. A run
      // without controllers goes on.
      m_controllers = true;
    }
  }

  m_engine = std::make_unique<Engine>();
  Engine& engine = *m_engine;
  Application& app = engine.App();
  app.GetState().headless = headless;
  // Has to be set before ApplySettings and LoadStartScene, which both find their files through
  // contentPath.
  app.GetState().contentPath = ContentDir(m_setup.contentDirDefault);
  const DataDirectory dataDir = ResolveDataDirectory(m_options.dataDir);
  app.GetState().dataPath = dataDir.path.string();
  engine.Service<Preferences>().Open(dataDir);

  if (input) {
    ScriptedInputState::Current().Set(std::move(*input));
    // The local input has been moved from; from here on the run reads the shared one through
    // m_input.
    m_input = ScriptedInputState::Current().Get();
  }

  // Comes after the window and m_input are settled, because the choice of screen size depends on
  // both.
  ApplySettings();
  ApplyRenderOptions(m_options.render);

  DeviceInput& device = engine.Service<DeviceInput>();
  DeviceInput::Options deviceOptions;
  deviceOptions.headless = headless;
  deviceOptions.inputFile = m_options.inputFile;
  deviceOptions.recordFile = m_options.recordInputFile;
  deviceOptions.inputLogFile = m_options.inputLogFile;
  device.Install(engine, deviceOptions);
  if (m_window) {
    // The sink holds a reference to a service of the engine, so the window must not be polled once
    // the engine is gone.
    m_window->SetEventSink([&device](const SDL_Event& event) { device.HandleEvent(event); });
    // Sets the first screen size, before the first scene loads; Loop repeats the call each round.
    UpdateScreenSize();
    std::string whyNot;
    if (!DrawIntoWindow(m_window->Native(), whyNot))
      Log::Warning("quib: cannot draw into the window (" + whyNot + "); drawing stays headless");
  }
  // Headless, sound is tracked on SDL's "dummy" audio driver, which touches no device.
  engine.Service<AudioStage>().Install(engine, headless);
  // Every frame takes its delta from here: the real clock, a recorded delta or the headless 1/60 s.
  engine.SetDeltaSource([this] { return NextDelta(); });

  Random& random = engine.Service<Random>();
  // A given seed always wins. Without one, a windowed run seeds from the system clock, while a
  // headless run keeps the generator as it starts out.
  if (m_options.seed) {
    random.SetSeed(*m_options.seed);
  } else if (!headless) {
    random.SetSeed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  }

  TypeRegistry& registry = engine.Service<TypeRegistry>();
  // The registry is made current before the game adds its types and before the start scene is
  // loaded.
  TypeRegistry::SetCurrent(&registry);
  if (m_setup.registerTypes) m_setup.registerTypes(registry);

  if (!LoadStartScene()) return false;
  // The game's hook runs with the start scene already loaded but before the first frame.
  if (m_setup.started) m_setup.started(engine, m_options);
  return true;
}

void Runner::ApplySettings() {
  Engine& engine = *m_engine;
  const std::filesystem::path content = engine.App().GetState().contentPath;
  ProjectSettings& settings = engine.Service<ProjectSettings>();
  settings.Load(content / "project.json");
  engine.GetClock().SetFixedDeltaTime(settings.FixedTimestep());
  engine.GetClock().SetMaxDeltaTime(settings.MaxDeltaTime());
  engine.App().GetState().targetFrameRate = settings.TargetFrameRate();

  // A window's size is its drawable size (UpdateScreenSize); a recorded run replays its own size.
  if (m_window) return;
  if (m_input != nullptr && m_input->Screen()) {
    engine.GetScreen().Resize(m_input->Screen()->first, m_input->Screen()->second);
  } else {
    engine.GetScreen().Resize(settings.HeadlessScreenWidth(), settings.HeadlessScreenHeight());
  }
}

void Runner::UpdateScreenSize() {
  int width = 0;
  int height = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
  // The two sizes can differ: on a high-density display a 1280 by 720 window may have 2560 by 1440
  // drawable pixels. The engine's screen uses the drawable size, and the input service gets both.
  m_window->Size(width, height);
  m_window->DrawableSize(drawableWidth, drawableHeight);
  Screen& screen = m_engine->GetScreen();
  // Called every round of the loop, so it does nothing unless one of the four numbers changed. The
  // window size is compared too, as it can change while the drawable size stays.
  if (screen.Width() == drawableWidth && screen.Height() == drawableHeight && m_windowWidth == width &&
      m_windowHeight == height) {
    return;
  }
  screen.Resize(drawableWidth, drawableHeight);
  m_windowWidth = width;
  m_windowHeight = height;
  m_engine->Service<DeviceInput>().SetWindowSize(width, height, drawableWidth, drawableHeight);
}

bool Runner::LoadStartScene() {
  Engine& engine = *m_engine;
  SceneManager& scenes = engine.Scenes();
  const std::filesystem::path buildList = std::filesystem::path(engine.App().GetState().contentPath) / "build.json";
  scenes.LoadBuildList(buildList);

  int index = 0;
  if (m_options.sceneName) {
    index = scenes.BuildIndexOf(*m_options.sceneName);
    if (index < 0) {
      PrintUsageError("--scene: no scene '" + *m_options.sceneName + "' in " + buildList.string(), m_setup.extraOptions);
      m_exitCode = 2;
      return false;
    }
  } else if (m_options.sceneIndex) {
    index = *m_options.sceneIndex;
    // The parser accepts no sign, so only the upper end needs a test: with 5 scenes, 4 is the last
    // index and 5 is refused. With an empty list even an explicit 0 is refused.
    if (index >= static_cast<int>(scenes.BuildList().size())) {
      PrintUsageError("--scene: no scene " + std::to_string(index) + " in " + buildList.string() + ", which lists " +
                      std::to_string(scenes.BuildList().size()),
                      m_setup.extraOptions);
      m_exitCode = 2;
      return false;
    }
  }
  // An empty or missing build list has been reported by LoadBuildList; the run goes on with no scene.
  // The start scene is put in place as if requested in a frame 0, so its objects wake in frame 1:
  // the first frame of the run is the first the game sees, and scripted frames line up with it.
  if (!scenes.BuildList().empty() && scenes.LoadScene(index)) scenes.ProcessEndOfFrame();
  return true;
}

double Runner::NextDelta() {
  if (!m_window) {
    // The clock still holds the number of the last finished frame, so the one about to run is one
    // higher; the first call asks for frame 1.
    const int frame = static_cast<int>(m_engine->GetClock().frameCount() + 1);
    if (m_input != nullptr) {
      // Recorded deltas are used only without a window. A frame with none recorded falls through
      // to the fixed headless step.
      if (const std::optional<double> recorded = m_input->FrameDelta(frame)) return *recorded;
    }
    return Clock::HEADLESS_DELTA;
  }
  const double now = m_window->Seconds();
  const double delta = now - m_lastFrameStart;
  // The stored time serves twice: as the base of the next delta and as the point from which Loop
  // measures its sleep.
  m_lastFrameStart = now;
  return delta;
}

bool Runner::ShouldStop() const {
  if (m_engine->App().GetState().quitRequested) return true;
  if (m_stopSignals->Requested()) return true;
  // Checked after a frame has run, so "--frames 3" runs frames 1, 2 and 3 and then stops.
  if (m_options.frames && m_framesRun >= *m_options.frames) return true;
  if (m_input != nullptr && m_input->QuitAt() && m_framesRun >= *m_input->QuitAt()) return true;
  return false;
}

void Runner::Loop() {
  Engine& engine = *m_engine;
  std::vector<WindowEvent> events;
  // Without this the first delta would span the time since m_lastFrameStart's old value, loading
  // included.
  if (m_window) m_lastFrameStart = m_window->Seconds();
  // Tested here as well as in ShouldStop, so a signal that arrives during the start ends the run
  // before its first frame.
  while (!m_stopSignals->Requested()) {
    if (m_window) {
      m_window->Poll(events);
      bool close = false;
      for (WindowEvent event : events) {
        switch (event) {
          case WindowEvent::CloseRequested: close = true; break;
          // SDL also reports "restored" after un-maximising, so only a minimise is paired with a resume.
          case WindowEvent::Minimised:
            if (!m_paused) engine.SendAppPause(true);
            m_paused = true;
            break;
          case WindowEvent::Restored:
            if (m_paused) engine.SendAppPause(false);
            m_paused = false;
            break;
          case WindowEvent::FocusLost: engine.SendAppFocus(false); break;
          case WindowEvent::FocusGained: engine.SendAppFocus(true); break;
        }
      }
      // A close request leaves before the frame runs; the other events of the same poll have been
      // handled by then.
      if (close) break;
      UpdateScreenSize();
    }

    engine.Frame();
    m_framesRun = engine.GetClock().frameCount();
    if (ShouldStop()) break;

    if (m_window) {
      const int fps = Application::targetFrameRate();
      // Sleeps for what is left of the frame: at 60 fps a frame has about 16.7 ms, so 5 ms of work
      // leaves about 11.7 ms. A rate of 0 or less sets no limit, and a headless run does not wait
      // at all.
      if (fps > 0) Window::Sleep(1.0 / fps - (m_window->Seconds() - m_lastFrameStart));
    }
  }
}

void Runner::Stop() {
  // There is no engine when the input file was refused, and then there is nothing to save.
  if (m_engine) {
    if (m_stopSignals != nullptr && m_stopSignals->Requested()) {
      Log::Info("quib: stopping on signal " + std::to_string(m_stopSignals->Signal()));
    }
    // Every way out of the loop comes here, so a quit by signal or window keeps the player's settings.
    m_engine->Service<DeviceInput>().Finish();
    m_engine->Service<Preferences>().Save();
    // The engine goes before the window because it may still draw into it, and after the save
    // because it owns the preferences.
    m_engine.reset();
    // The registry was a service of the engine just destroyed, so the current pointer must not
    // outlive it.
    TypeRegistry::SetCurrent(nullptr);
  }
  if (m_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m_controllers = false;
  m_window.reset();
  // Closed last, so that messages from the steps above still reach the file.
  if (!m_options.logFile.empty()) Log::CloseFile();
}

int RunMain(std::span<const std::string_view> args, RunnerSetup setup) {
  const CommandLineResult parsed = ParseCommandLine(args, setup.extraOptions);
  if (!parsed.options) {
    PrintUsageError(parsed.error, setup.extraOptions);
    return 2;
  }
  const CommandLine& options = *parsed.options;
  // Help is tested first, so with both switches given only the usage is printed. It goes to stdout
  // as the requested result, while the usage after an error goes to stderr.
  if (options.help) {
    const std::string usage = CommandLineUsage(setup.extraOptions);
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("quib %s\n", Application::version().c_str());
    return 0;
  }
  // The setup is moved only now, because the error and help paths above still read its extra
  // options.
  Runner runner(options, std::move(setup));
  return runner.Run();
}

int RunMain(int argc, const char* const* argv, RunnerSetup setup) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunMain(std::span<const std::string_view>(args), std::move(setup));
}

}  // namespace engine
