// The road from boot to the title with the real data: every start, from scene 0 or from a scene opened
// directly, ends on the title place with the start-up done once.
#include <gtest/gtest.h>

#include <string>

#include "app/register_all_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_history.h"
#include "framework/scenes/scene_presenter.h"
#include "framework/startup/app_startup.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

/// One engine set up as quib sets it up headless, over the shipped data/.
class BootRun {
public:
  BootRun() {
    m_engine.App().GetState().headless = true;
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::TypeRegistry::SetCurrent(&registry);
    app::RegisterAllTypes(registry);
    m_engine.Scenes().LoadBuildList(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/build.json");
  }
  ~BootRun() { engine::TypeRegistry::SetCurrent(nullptr); }

  /// Opens scene `index` as quib does and runs until the app controller has a current place.
  bool RunFrom(int index) {
    if (!m_engine.Scenes().LoadScene(index)) return false;
    m_engine.Scenes().ProcessEndOfFrame();
    return engine::test::StepUntil(m_engine, [] {
      game::AppControllerSpi* app = game::AppController::Existing();
      return app != nullptr && app->currentPlace() != nullptr;
    }, 900);
  }

  engine::Engine m_engine;
};

TEST(BootRoad, EveryStartEndsOnTheTitlePlace) {
  for (int start = 0; start <= 6; ++start) {
    SCOPED_TRACE("opened scene " + std::to_string(start));
    engine::test::LogCapture logs;
    BootRun run;
    ASSERT_TRUE(run.RunFrom(start));
    engine::SceneManager& scenes = run.m_engine.Scenes();
    EXPECT_EQ(scenes.ActiveScene().Name(), "title");
    EXPECT_EQ(scenes.FindScene("init"), nullptr);
    EXPECT_TRUE(game::AppStartup::appStarted());

    auto* impl = dynamic_cast<game::DefaultAppControllerImpl*>(game::AppController::Existing());
    ASSERT_NE(impl, nullptr);
    auto* presenter = dynamic_cast<game::BasicScenePresenter*>(impl->activeController());
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->Object().Name(), "TitleScene");
    EXPECT_EQ(impl->currentPlace()->placeName(), "default");
    EXPECT_EQ(game::PlaceHistory::history().size(), 1u);
    EXPECT_TRUE(impl->Object().IsPersistent());
    EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Info, "loading Place(default, 1) (sync)"));
    EXPECT_FALSE(logs.HasContaining(engine::LogLevel::Warning, "replaces"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    for (const char* name : {"ServiceLocator", "FixedUpdateService", "GameDataService", "ItemDatabase", "SaveService",
                             "HistoryService", "InventoryService", "AppController"}) {
      SCOPED_TRACE(name);
      engine::SceneObject* kept = scenes.FindObject(name);
      ASSERT_NE(kept, nullptr);
      EXPECT_TRUE(kept->IsPersistent());
    }
  }
}

}  // namespace
