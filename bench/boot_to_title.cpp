// The boot road of the shipped data/, with every library's types registered as quib registers them. Built
// into bench_game_framework, whose main gives every run a fresh data directory.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/time/time.h"
#include "framework/places/app_controller.h"
#include "tests/play/headless_game.h"

namespace {

constexpr double HEADLESS_FRAME = 1.0 / 60.0;   // seconds: the delta of every headless frame
constexpr int MAX_BOOT_FRAMES = 900;            // a boot that takes longer than this has failed

/// Counts the error lines logged while it is installed.
class ErrorCounter final : public engine::LogSink {
public:
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error) ++m_errors;
  }
  int m_errors = 0;
};

/// One engine set up as quib sets it up headless, over data/: the content folder, the project's time
/// settings, every type, the build list.
class HeadlessGame {
public:
  HeadlessGame() {
    const std::filesystem::path content = QUIB_CONTENT_DIR_DEFAULT;
    game::test::SetUpHeadlessGame(m_engine, content);
    engine::ProjectSettings& settings = m_engine.Service<engine::ProjectSettings>();
    settings.Load(content / "project.json");
    m_engine.GetClock().SetFixedDeltaTime(settings.FixedTimestep());
    m_engine.GetClock().SetMaxDeltaTime(settings.MaxDeltaTime());
  }
  ~HeadlessGame() { engine::TypeRegistry::SetCurrent(nullptr); }

  /// Opens scene 0 as quib does and runs frames until the app controller has a current place; the frames
  /// run, or -1 when the title place was not reached.
  int BootToTitle() {
    if (!m_engine.Scenes().LoadScene(0)) return -1;
    m_engine.Scenes().ProcessEndOfFrame();
    for (int frame = 1; frame <= MAX_BOOT_FRAMES; ++frame) {
      m_engine.Frame(HEADLESS_FRAME);
      game::AppControllerSpi* app = game::AppController::Existing();
      if (app != nullptr && app->currentPlace() != nullptr) return frame;
    }
    return -1;
  }

private:
  engine::Engine m_engine;
};

/// One headless boot of the real data, from a fresh engine to the title place (current place set).
void BM_BootToTitle(benchmark::State& state) {
  ErrorCounter errors;
  engine::Log::AddSink(&errors);
  const bool echo = engine::Log::StandardErrorEnabled();
  engine::Log::SetStandardErrorEnabled(false);   // the boot's information lines would swamp the figures
  int frames = 0;
  for (auto _ : state) {
    HeadlessGame game;
    frames = game.BootToTitle();
    if (frames < 0) break;
  }
  engine::Log::SetStandardErrorEnabled(echo);
  engine::Log::RemoveSink(&errors);
  if (frames < 0) {
    state.SkipWithError("the boot did not reach the title place");
    return;
  }
  if (errors.m_errors > 0) state.SkipWithError("the boot logged an error line");
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond);

}  // namespace
