/*
 * Runs the real engine::Runner over a small content folder and checks what each frame saw, why the
 * run ended and which exit code came back. A test fills g_script and calls RunnerTest::Run, which
 * parses the arguments, registers RunProbe and puts one probe into every scene. During the run the
 * probe appends to g_seen and g_appEvents, and triggers quits, signals, log lines or SDL events in
 * the frames the script names. The test then reads those globals, so they must be cleared before
 * another run. Environment variables are process-wide too, and are put back before the checks.
 */
#include "engine/app/runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input/scripted_input_state.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/util/random.h"
#include "tests/support/log_capture.h"

#include <SDL.h>

namespace {

namespace fs = std::filesystem;

/// What the probe saw in one frame.
struct FrameSeen {
  // Frames are numbered from 1, so 0 is never a recorded frame.
  std::int64_t frame = 0;
  double unscaledDelta = 0.0;
  int screenWidth = 0;
  int screenHeight = 0;
  bool headless = false;
  std::string scene;
  // Stays 0 when the run has no scripted input.
  std::size_t keysHeld = 0;
  std::uint64_t seed = 0;
  bool videoUp = false;        // SDL video initialised: a window could exist
  std::string audioDriver;     // SDL's audio driver, empty when audio is down
};

/// What the probe does, set by each test before the run.
struct ProbeScript {
  // As frames start at 1, the default 0 in these fields means that the action never happens.
  std::int64_t quitAt = 0;     // Application::Quit in this frame
  std::int64_t signalAt = 0;   // raise(SIGTERM) in this frame
  std::int64_t preferenceAt = 0;
  std::int64_t logAt = 0;      // one line of each level in this frame
  // An event pushed in frame N is handled between frames, so its effect shows before frame N + 1.
  std::vector<std::pair<std::int64_t, SDL_Event>> sdlEvents{};   // pushed onto SDL's queue in that frame
};

// The probe is created deep inside the run, where a test can't hand it anything, so script and
// results pass through globals. SetUp clears them once per test; a test that runs several rows
// clears g_seen itself.
std::vector<FrameSeen> g_seen;
std::vector<std::string> g_appEvents;   // "pause true", "focus false", ... with the frame they came before
ProbeScript g_script;

// Value-initialised, so the fields not set here, the window id among them, are zero.
SDL_Event WindowEventOf(Uint8 kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  return event;
}

SDL_Event QuitEvent() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

/// Sits in the fixture scenes and records every frame it sees.
class RunProbe final : public engine::Component {
public:
  void Update() override {
    engine::Engine& engine = engine::Engine::Current();
    FrameSeen seen;
    seen.frame = engine::Time::frameCount();
    seen.unscaledDelta = engine.GetClock().unscaledDeltaTime();
    seen.screenWidth = engine::Screen::width();
    seen.screenHeight = engine::Screen::height();
    seen.headless = engine::Application::isHeadless();
    // An object outside any scene is recorded with an empty name.
    seen.scene = Object().GetScene() != nullptr ? Object().GetScene()->Name() : "";
    seen.seed = engine.Service<engine::Random>().Seed();
    // SDL_WasInit returns the mask of those asked-for subsystems that are up, so non-zero means
    // video is running.
    seen.videoUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // SDL returns null when no audio driver is up, and a std::string must not be built from null.
    seen.audioDriver = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "";
    if (const engine::ScriptedInput* input = engine::ScriptedInputState::Current().Get()) {
      engine::HeldInput held;
      input->HeldAt(static_cast<int>(seen.frame), held);
      seen.keysHeld = held.keys.size();
    }
    // Recorded before any scripted action, so the frame that asks for the end is itself in g_seen;
    // the tests compare its number with the last entry.
    g_seen.push_back(seen);
    if (seen.frame == g_script.quitAt) engine::Application::Quit();
    // Comes before the signal check below, so a script may set both in one frame and still have
    // the preference stored first.
    if (seen.frame == g_script.preferenceAt) engine.Service<engine::Preferences>().SetInt("probe", 7);
    // SIGTERM's default action would kill the test process, so this relies on the runner having a
    // handler in place. raise returns only after the handler has run, and the frame then finishes
    // normally.
    if (seen.frame == g_script.signalAt) std::raise(SIGTERM);
    if (seen.frame == g_script.logAt) {
      engine::Log::Info("probe info line");
      engine::Log::Warning("probe warning line");
      engine::Log::Error("probe error line");
    }
    for (auto& [frame, event] : g_script.sdlEvents) {
      // SDL copies the event into its queue, so the script's own entry stays as it was.
      if (frame == seen.frame) SDL_PushEvent(&event);
    }
  }
  void OnAppPause(bool paused) override {
    // Called between frames, while frameCount still gives the frame just finished; adding 1 names
    // the frame about to run. A minimise pushed in frame 2 gives "pause true before frame 3".
    g_appEvents.push_back(std::string("pause ") + (paused ? "true" : "false") + " before frame " +
                          std::to_string(engine::Time::frameCount() + 1));
  }
  void OnAppFocus(bool focused) override {
    g_appEvents.push_back(std::string("focus ") + (focused ? "true" : "false") + " before frame " +
                          std::to_string(engine::Time::frameCount() + 1));
  }
};

const std::string CONTENT = std::string(QUIB_TEST_FIXTURES) + "/content";

/// Runs the game over the fixture content folder with these arguments.
class RunnerTest : public ::testing::Test {
protected:
  // Drops QUIB_CONTENT_DIR because a value from the developer's shell would override the folder
  // each test passes in. The process id in the folder name keeps test processes running side by
  // side apart, and the removal clears leftovers from an earlier process with the same id.
  void SetUp() override {
    g_seen.clear();
    g_appEvents.clear();
    g_script = {};
    unsetenv("QUIB_CONTENT_DIR");
    m_dataDir = fs::temp_directory_path() / ("quib-runner-" + std::to_string(::getpid()));
    fs::remove_all(m_dataDir);
  }
  // The scratch folder may never have been made; remove_all treats a missing path as nothing to
  // do.
  void TearDown() override {
    fs::remove_all(m_dataDir);
    fs::remove_all(m_scratch);
  }

  // Parses the arguments, runs the game to its end and returns the exit code. It returns -1 if the
  // arguments don't parse, which differs from the codes 0, 1 and 2 the tests expect of the runner.
  // The call blocks, so a start hook may capture the test's locals by reference.
  int Run(std::vector<std::string> args, std::string contentDir = CONTENT, std::vector<engine::ExtraOption> extras = {},
          std::function<void(engine::Engine&, const engine::CommandLine&)> started = {}) {
    // Every run gets the temporary data folder, so preferences are written there and not among the
    // user's own.
    args.push_back("--data-dir");
    args.push_back(m_dataDir.string());
    const std::optional<engine::CommandLine> options = Parse(args, extras);
    if (!options) return -1;
    engine::RunnerSetup setup;
    setup.contentDirDefault = std::move(contentDir);
    // Moved only now, because the parse above still needed the list.
    setup.extraOptions = std::move(extras);
    setup.started = std::move(started);
    // Scene files are another library's business: every scene here is one object with a probe.
    setup.registerTypes = [](engine::TypeRegistry& registry) {
      registry.AddComponent<RunProbe>("RunProbe");
      // Name and index are ignored: every scene gets the same content, and only its name tells the
      // tests which one was loaded.
      engine::SceneManager::Current().SetBuilder([](engine::Scene& scene, const std::string&, int) {
        engine::Engine::Current().CreateObjectAsleep("Probe", nullptr, &scene).AddComponent<RunProbe>();
        return true;
      });
    };
    engine::Runner runner(*options, std::move(setup));
    const int code = runner.Run();
    // Has to be read while the runner still exists. After a failed parse the member keeps its
    // earlier value.
    m_framesRun = runner.FramesRun();
    return code;
  }

  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned. A second call with the same name replaces the file, which lets table rows
  // reuse it.
  std::string WriteInput(const std::string& name, const std::string& text) {
    fs::create_directories(m_scratch);
    const fs::path path = m_scratch / name;
    std::ofstream(path) << text;
    return path.string();
  }

  static std::optional<engine::CommandLine> Parse(const std::vector<std::string>& args,
                                                  const std::vector<engine::ExtraOption>& extras = {}) {
    // The views borrow from args, which outlives the parse.
    std::vector<std::string_view> views(args.begin(), args.end());
    engine::CommandLineResult result = engine::ParseCommandLine(std::span<const std::string_view>(views), extras);
    // Not fatal, as a function with a return value can't use ASSERT; the empty optional goes back
    // and the caller has to check it.
    EXPECT_TRUE(result.options.has_value()) << result.error;
    return result.options;
  }

  engine::test::LogCapture m_log;   // keeps expected errors (the fixture has no input mapping) quiet
  fs::path m_dataDir;
  // Separate from the data folder, and created only by tests that write files.
  fs::path m_scratch = fs::temp_directory_path() / ("quib-runner-input-" + std::to_string(::getpid()));
  std::int64_t m_framesRun = 0;
};

TEST_F(RunnerTest, HeadlessFramesUseTheSimulatedClockAndTheProjectSettings) {
  EXPECT_EQ(Run({"--headless", "--frames", "5"}), 0);
  EXPECT_EQ(m_framesRun, 5);
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.front().frame, 1) << "the start scene is awake in the first frame";
  EXPECT_EQ(g_seen.back().frame, 5);
  for (const FrameSeen& seen : g_seen) {
    SCOPED_TRACE(seen.frame);
    // Exact comparison is right here: the headless step is a fixed 1/60 and not a measured time.
    EXPECT_EQ(seen.unscaledDelta, 1.0 / 60.0);
    EXPECT_EQ(seen.screenWidth, 640) << "the fixture's headlessScreen";
    EXPECT_EQ(seen.screenHeight, 480);
    EXPECT_TRUE(seen.headless);
    EXPECT_EQ(seen.scene, "boot");
    EXPECT_EQ(seen.seed, 1u) << "headless runs default to seed 1";
    EXPECT_FALSE(seen.videoUp) << "a headless run opens no window";
    // SDL's dummy driver counts as no device, since it plays to nothing.
    EXPECT_TRUE(seen.audioDriver.empty() || seen.audioDriver == "dummy") << "nor a sound device: " << seen.audioDriver;
  }
}

TEST_F(RunnerTest, TheRunStopsAtTheFirstReason) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* input;         // quitAt file, or null
    ProbeScript script;
    // The frame in which the reason arises still runs to its end and is counted: a quit in frame 6
    // gives 6 frames, not 5.
    std::int64_t lastFrame;
  };
  // Where two limits are given the lower one wins, whichever source it comes from. The "quitAt
  // alone" and SIGTERM rows have no --frames, so a run that missed its reason would hang instead
  // of failing.
  const Case cases[] = {
      {"--frames", {"--frames", "3"}, nullptr, {}, 3},
      {"quitAt before --frames", {"--frames", "10"}, R"({"quitAt": 4})", {}, 4},
      {"--frames before quitAt", {"--frames", "3"}, R"({"quitAt": 50})", {}, 3},
      {"quitAt alone", {}, R"({"quitAt": 6})", {}, 6},
      {"Application::Quit", {"--frames", "20"}, nullptr, {.quitAt = 6}, 6},
      {"SIGTERM", {}, nullptr, {.signalAt = 7}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen.clear();
    // Replaces the whole script, so an action from the previous row can't fire again.
    g_script = c.script;
    std::vector<std::string> args = c.args;
    args.push_back("--headless");
    if (c.input != nullptr) {
      args.push_back("--input");
      args.push_back(WriteInput("quit.json", c.input));
    }
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(m_framesRun, c.lastFrame);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.back().frame, c.lastFrame);
  }
}

TEST_F(RunnerTest, TheInputFileSetsDeltasScreenAndHeldInput) {
  // Both ranges include their ends: the keys are down in frames 2 and 3, and the 0.05 step holds
  // for frames 1 to 3. Frame 4 is therefore back to 1/60 with no keys, and frame 6 is the last.
  const std::string input = WriteInput("recorded.json", R"({
    "frames": [{"from": 2, "to": 3, "keys": ["Right", "Space"]}],
    "screen": [320, 200],
    "frameDeltas": [[1, 3, 0.05]],
    "quitAt": 6})");
  EXPECT_EQ(Run({"--headless", "--input", input, "--seed", "42"}), 0);
  ASSERT_FALSE(g_seen.empty());
  for (const FrameSeen& seen : g_seen) {
    SCOPED_TRACE(seen.frame);
    EXPECT_EQ(seen.unscaledDelta, seen.frame <= 3 ? 0.05 : 1.0 / 60.0);
    // The file's screen takes the place of the project's 640 by 480.
    EXPECT_EQ(seen.screenWidth, 320);
    EXPECT_EQ(seen.screenHeight, 200);
    EXPECT_EQ(seen.keysHeld, seen.frame == 2 || seen.frame == 3 ? 2u : 0u);
    // The given seed replaces the headless default of 1.
    EXPECT_EQ(seen.seed, 42u);
  }
}

TEST_F(RunnerTest, ABrokenInputFileStopsTheRunBeforeItStarts) {
  // Well-formed JSON with an impossible range, 9 down to 3, so it is the check of the values that
  // must refuse it.
  const std::string input = WriteInput("broken.json", R"({"frames": [{"from": 9, "to": 3}]})");
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--input", input}), 1);
  EXPECT_TRUE(g_seen.empty()) << "no frame ran";
  // The message gives the file, then the path to the field inside it, then the rule it broke.
  EXPECT_TRUE(m_log.Has(engine::LogLevel::Error, input + ": frames[0].to: must not be below from"));
}

TEST_F(RunnerTest, StartSceneByNameOrIndex) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* scene;   // null: no frame runs
  };
  // The project lists two scenes, boot at 0 and other at 1. Index 2 is therefore just past the end
  // and fails like an unknown name, with code 2 rather than the 1 of a broken input file.
  const Case cases[] = {
      {{}, 0, "boot"},
      {{"--scene", "other"}, 0, "other"},
      {{"--scene", "1"}, 0, "other"},
      {{"--scene", "0"}, 0, "boot"},
      {{"--scene", "nowhere"}, 2, nullptr},
      {{"--scene", "2"}, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("default") : c.args.back());
    g_seen.clear();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--frames", "3"});
    EXPECT_EQ(Run(args), c.code);
    if (c.scene == nullptr) {
      EXPECT_TRUE(g_seen.empty());
      continue;
    }
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.back().scene, c.scene);
  }
}

// The game's start hook runs once, after the start scene is in place and before its first frame, and
// sees its own options; a run that cannot start never calls it. What it adds runs from the first frame.
TEST_F(RunnerTest, TheStartHookSeesTheStartSceneAndTheGameOptions) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    int calls;
    std::optional<std::string> value;   // what the hook read of --target
  };
  const Case cases[] = {
      {"with the option", {"--target", "Far Away"}, 0, 1, "Far Away"},
      {"without it", {}, 0, 1, std::nullopt},
      {"the last one given", {"--target", "one", "--target", "two"}, 0, 1, "two"},
      {"a start scene that is not listed", {"--target", "x", "--scene", "nowhere"}, 2, 0, std::nullopt},
  };
  const std::vector<engine::ExtraOption> extras = {{"--target", "NAME", "where to go"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen.clear();
    // Declared inside the loop, so each row starts with no calls and no value.
    int calls = 0;
    std::optional<std::string> value;
    std::string sceneAtCall;
    std::int64_t frameAtCall = -1;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--frames", "2"});
    const int code = Run(args, CONTENT, extras, [&](engine::Engine& engine, const engine::CommandLine& options) {
      ++calls;
      value = options.Extra("--target");
      sceneAtCall = engine.Scenes().ActiveScene().Name();
      frameAtCall = engine::Time::frameCount();
      engine.CreateObject("Added").AddComponent<RunProbe>();
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(value, c.value);
    // The row that fails to start has no scene, frame or probe records to check.
    if (c.calls == 0) continue;
    EXPECT_EQ(sceneAtCall, "boot");
    // No frame has begun when the hook runs, so the counter is still 0.
    EXPECT_EQ(frameAtCall, 0);
    // Two probes times two frames makes 4; an added object that woke a frame late would leave 3.
    ASSERT_EQ(g_seen.size(), 4u) << "the scene's probe and the added one, in both frames";
    EXPECT_EQ(g_seen.front().frame, 1);
  }
}

TEST_F(RunnerTest, QuibContentDirOverridesTheCompiledInFolder) {
  // The last argument lets setenv overwrite a value already there.
  setenv("QUIB_CONTENT_DIR", CONTENT.c_str(), 1);
  // The compiled-in folder doesn't exist, so the run can only succeed through the variable.
  EXPECT_EQ(Run({"--headless", "--frames", "2"}, "/nonexistent/data"), 0);
  // Done before the ASSERT, which could leave the test early.
  unsetenv("QUIB_CONTENT_DIR");
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.back().scene, "boot");
}

TEST_F(RunnerTest, PreferencesAreWrittenWhenASignalStopsTheRun) {
  // Set one frame ahead of the signal, so the value is pending when the run is stopped. There is
  // no --frames limit: the signal alone ends the run, and still with code 0.
  g_script.preferenceAt = 2;
  g_script.signalAt = 3;
  EXPECT_EQ(Run({"--headless"}), 0);
  std::ifstream file(m_dataDir / engine::Preferences::FILE_NAME);
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("\"probe\""), std::string::npos) << text.str();
}

TEST_F(RunnerTest, LogFileGetsTheLinesTheLevelLets) {
  struct Case {
    const char* level;   // null: the default
    bool info, warning, error;
  };
  const Case cases[] = {
      {nullptr, true, true, true},
      {"info", true, true, true},
      {"warning", false, true, true},
      {"error", false, false, true},
  };
  // The log file sits in the scratch folder, which must exist before the runner opens the file.
  fs::create_directories(m_scratch);
  const std::string logFile = (m_scratch / "quib.log").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level != nullptr ? c.level : "default");
    g_script.logAt = 1;
    // All rows write to the same path. The "warning" row expects no info line although the row
    // before wrote one, so each run has to start the file afresh.
    std::vector<std::string> args = {"--headless", "--frames", "2", "--log-file", logFile};
    if (c.level != nullptr) args.insert(args.end(), {"--log-level", c.level});
    EXPECT_EQ(Run(args), 0);
    std::ifstream file(logFile);
    std::stringstream text;
    text << file.rdbuf();
    // Compares presence with the flag, so a line that should have been filtered out fails the row
    // just as a missing one does.
    EXPECT_EQ(text.str().find("probe info line") != std::string::npos, c.info) << text.str();
    EXPECT_EQ(text.str().find("warning: probe warning line") != std::string::npos, c.warning) << text.str();
    EXPECT_EQ(text.str().find("error: probe error line") != std::string::npos, c.error) << text.str();
  }
}

// A real window on SDL's dummy video driver, which needs no display server.
TEST_F(RunnerTest, WindowedRunPassesWindowEventsOnAndStopsWhenClosed) {
  const char* display = std::getenv("DISPLAY");
  // Copied at once, because setenv may invalidate the pointer getenv returned.
  const std::string savedDisplay = display != nullptr ? display : "";
  // Any non-empty value will do: it keeps the runner from falling back to headless, and the dummy
  // driver never connects to it.
  setenv("DISPLAY", ":quib-test", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);   // tests never open a sound device
  g_script.sdlEvents = {
      {2, WindowEventOf(SDL_WINDOWEVENT_MINIMIZED)},
      {3, WindowEventOf(SDL_WINDOWEVENT_RESTORED)},
      {4, WindowEventOf(SDL_WINDOWEVENT_RESTORED)},   // un-maximised: no resume without a pause
      {4, WindowEventOf(SDL_WINDOWEVENT_FOCUS_LOST)},
      {5, WindowEventOf(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {6, QuitEvent()},                               // the window was closed
  };
  const int code = Run({"--frames", "50"});
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  // Unset and empty are both saved as an empty string, so both come back as unset.
  if (savedDisplay.empty()) unsetenv("DISPLAY"); else setenv("DISPLAY", savedDisplay.c_str(), 1);

  EXPECT_EQ(code, 0);
  // The close event is pushed in frame 6, far below the limit of 50, so it is what ends the run.
  EXPECT_EQ(m_framesRun, 6) << "no frame runs once the window is closed";
  // Four entries from five window events: the second restore, in frame 4, adds nothing because the
  // pause had already ended. The lost focus of that same frame still arrives.
  const std::vector<std::string> expected = {"pause true before frame 3", "pause false before frame 4",
                                             "focus false before frame 5", "focus true before frame 6"};
  EXPECT_EQ(g_appEvents, expected);
  ASSERT_FALSE(g_seen.empty());
  for (const FrameSeen& seen : g_seen) {
    SCOPED_TRACE(seen.frame);
    EXPECT_FALSE(seen.headless);
    EXPECT_EQ(seen.screenWidth, 1280) << "the window's drawable size";
    EXPECT_EQ(seen.screenHeight, 720);
  }
}

TEST_F(RunnerTest, WithoutADisplayTheWindowedRunFallsBackToHeadless) {
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display != nullptr ? display : "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string savedWayland = wayland != nullptr ? wayland : "";
  // Either variable would count as a display, so both have to go.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  ::testing::internal::CaptureStderr();
  const int code = Run({"--frames", "2"});
  // Ends the capture before the checks, so that their own failure messages reach the terminal
  // again.
  const std::string err = ::testing::internal::GetCapturedStderr();
  // A variable that was unset or empty before simply stays unset.
  if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
  if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);

  EXPECT_EQ(code, 0);
  EXPECT_NE(err.find("quib: no display found, running headless\n"), std::string::npos) << err;
  ASSERT_FALSE(g_seen.empty());
  // --headless was never passed, so this comes from the fallback alone.
  EXPECT_TRUE(g_seen.back().headless);
  EXPECT_FALSE(g_seen.back().videoUp);
  EXPECT_EQ(g_seen.back().unscaledDelta, 1.0 / 60.0) << "headless clock";
}

}  // namespace
