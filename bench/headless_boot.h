#pragma once

// The whole game booted headless over the shipped data/, with every library's types registered as quib
// registers them, for the benchmarks that time a stretch of the real road (the boot, a slot's load).

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/time/time.h"
#include "framework/places/app_controller.h"
#include "tests/play/headless_game.h"

namespace bench {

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
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  /// Opens scene 0 as quib does and runs frames until the app controller has a current place; the frames
  /// run, or -1 when the title place was not reached.
  int BootToTitle() {
    if (!m_engine.Scenes().LoadScene(0)) return -1;
    m_engine.Scenes().ProcessEndOfFrame();
    for (int frame = 1; frame <= MAX_BOOT_FRAMES; ++frame) {
      Frame();
      game::AppControllerSpi* app = game::AppController::Existing();
      if (app != nullptr && app->currentPlace() != nullptr) return frame;
    }
    return -1;
  }

  void Frame() { m_engine.Frame(HEADLESS_FRAME); }

private:
  engine::Engine m_engine;
};

/// Keeps the information lines off standard error (they would swamp the figures) and counts the error
/// lines, for as long as it lives.
class QuietLog {
public:
  QuietLog() : m_echo(engine::Log::StandardErrorEnabled()) {
    engine::Log::AddSink(&m_errors);
    engine::Log::SetStandardErrorEnabled(false);
  }
  ~QuietLog() {
    engine::Log::SetStandardErrorEnabled(m_echo);
    engine::Log::RemoveSink(&m_errors);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

  int errors() const { return m_errors.m_errors; }

private:
  ErrorCounter m_errors;
  bool m_echo;
};

}  // namespace bench
