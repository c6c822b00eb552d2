// `--level TITLE` over the real boot and data: nothing happens before the boot has reached its first
// place; then a title of the level table becomes the save's current level and the game leaves for the
// gameplay place, while any other title is refused with the titles there are, and the game stays put.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/level_start_option.h"
#include "core/base/i_save_service.h"
#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "framework/places/app_controller.h"
#include "framework/services/service_locator.h"
#include "tests/play/headless_game.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

/// One engine set up as quib sets it up headless over the shipped data/, with the command line's start
/// hook run after the boot scene is in place, as the runner runs it.
class LevelRun {
public:
  LevelRun(const std::vector<std::string_view>& args, int startScene) {
    game::test::SetUpHeadlessGame(m_engine, QUIB_CONTENT_DIR_DEFAULT);

    const engine::ExtraOption declared[] = {app::LevelStartOption::Declaration()};
    const engine::CommandLineResult parsed = engine::ParseCommandLine(std::span<const std::string_view>(args), declared);
    EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
    if (parsed.options) m_options = *parsed.options;
    if (m_engine.Scenes().LoadScene(startScene)) m_engine.Scenes().ProcessEndOfFrame();
    app::LevelStartOption::AddIfAsked(m_engine, m_options);
  }
  ~LevelRun() { engine::TypeRegistry::SetCurrent(nullptr); }

  /// The save's current level id; nothing while the save service is not registered.
  std::optional<std::string> CurrentLevelId() {
    game::ServiceLocator* locator = game::ServiceLocator::Get();
    game::ISaveService* save = locator != nullptr ? locator->GetService<game::ISaveService>().Get() : nullptr;
    if (save == nullptr) return std::nullopt;
    return save->levelData().currentLevelId;
  }

  bool HasPlace() const {
    game::AppControllerSpi* app = game::AppController::Existing();
    return app != nullptr && app->currentPlace() != nullptr;
  }

  std::string ActiveScene() { return m_engine.Scenes().ActiveScene().Name(); }

  engine::Engine m_engine;
  engine::CommandLine m_options;
};

TEST(LevelStart, TheLevelOptionStartsAKnownLevelOnceTheBootHasAPlace) {
  struct Case {
    const char* name;
    std::vector<std::string_view> args;
    int startScene;        // opened first, as --scene does; anything but the boot scene boots first
    bool waits;            // the option's object exists until the first place
    const char* started;   // the id set and the gameplay place reached; nullptr: nothing changes
    const char* refused;   // the title named in the one error line; nullptr: no error
  };
  const Case cases[] = {
      {"a level of the table", {"--level", "Forest 1-1"}, 0, true, "Forest 1-1", nullptr},
      {"the gameplay scene opened directly", {"--level", "Forest 1-1", "--scene", "gameplay"}, 3, true, "Forest 1-1",
       nullptr},
      {"an unknown title", {"--level", "Forest 9-9"}, 0, true, nullptr, "Forest 9-9"},
      {"titles are exact", {"--level", "forest 1-1"}, 0, true, nullptr, "forest 1-1"},
      {"no --level", {}, 0, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    LevelRun run(c.args, c.startScene);
    engine::SceneManager& scenes = run.m_engine.Scenes();
    EXPECT_EQ(scenes.FindObject(app::LevelStartOption::OBJECT_NAME) != nullptr, c.waits);

    // Through the whole boot the save keeps its empty id: the services exist frames before the place.
    int framesWithServicesBeforeThePlace = 0;
    ASSERT_TRUE(engine::test::StepUntil(run.m_engine, [&] {
      if (run.HasPlace()) return true;
      if (const std::optional<std::string> id = run.CurrentLevelId()) {
        ++framesWithServicesBeforeThePlace;
        EXPECT_EQ(*id, "");
        EXPECT_EQ(scenes.FindObject(app::LevelStartOption::OBJECT_NAME) != nullptr, c.waits);
      }
      return false;
    }, 900));
    EXPECT_GT(framesWithServicesBeforeThePlace, 0);
    EXPECT_EQ(run.ActiveScene(), "title");

    if (c.started != nullptr) {
      ASSERT_TRUE(engine::test::StepUntil(run.m_engine, [&] { return run.ActiveScene() == "gameplay"; }, 600));
      EXPECT_EQ(run.CurrentLevelId(), c.started);
      EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Info, "AppController: loading Place(gameplay, 3) (async)"));
    }
    engine::test::StepFrames(run.m_engine, 60);
    EXPECT_EQ(scenes.FindObject(app::LevelStartOption::OBJECT_NAME), nullptr) << "done once, then gone";
    if (c.started == nullptr) {
      EXPECT_EQ(run.CurrentLevelId(), "");
      EXPECT_EQ(run.ActiveScene(), "title");
      EXPECT_FALSE(logs.HasContaining(engine::LogLevel::Info, "Place(gameplay"));
    }
    if (c.refused != nullptr) {
      EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
      EXPECT_TRUE(logs.HasContainingAll(engine::LogLevel::Error, {std::string("'") + c.refused + "'",
                                                                  "data/assets/levels.json",
                                                                  "known titles: 'Forest 1-1'"}));
    } else {
      EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    }
  }
}

}  // namespace
