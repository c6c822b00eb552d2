// The road from boot to the title with the real data: every start, from scene 0 or from a scene opened
// directly, ends on the title place with the start-up done once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixed_update_service.h"
#include "core/base/i_history_service.h"
#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "enemies/core/npc_stat_service.h"
#include "economy/items/item_database.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/places/place_history.h"
#include "framework/services/mb_service_registration.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "menus/cinema/cinema_scene_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "tests/play/headless_game.h"
#include "tests/support/engine_fixture.h"
#include "hero/i_game_data_service.h"
#include "input/buttons/button_input.h"
#include "presentation/audio/audio_singleton.h"
#include "presentation/audio/music_service.h"
#include "tests/support/log_capture.h"
#include "world/game_data_service.h"
#include "world/gameplay_scene_presenter.h"

namespace {

/// Takes the place of one of the boot scene's registrations in the loader's list and notes each
/// InitService (by the registration's object name) before handing every call on to the real one, so the
/// real boot runs unchanged and the test sees which services it initialised, and in what order.
class RecordingRegistration final : public game::MBServiceRegistration {
public:
  int RegistrationGroup() const override { return m_inner->RegistrationGroup(); }
  void SetServiceRegistration(game::ServiceLoader& loader) override {
    loader.SetServiceRegistration(m_inner->RegistrationInterface(), *this);
  }
  void RegisterService(game::ServiceLocator& toLocator) override { m_inner->RegisterService(toLocator); }
  bool UnregisterService(game::ServiceLocator& toLocator) override { return m_inner->UnregisterService(toLocator); }
  void InitService(game::ServiceLocator& serviceLocator) override {
    m_inits->push_back(Object().Name());
    m_inner->InitService(serviceLocator);
  }
  const std::type_info& RegistrationInterface() const override { return m_inner->RegistrationInterface(); }
  game::ServiceSlot GetServiceSlot(game::ServiceLocator& locator) override { return m_inner->GetServiceSlot(locator); }

  engine::Ref<game::MBServiceRegistration> m_inner;
  std::vector<std::string>* m_inits = nullptr;
};

/// One engine set up as quib sets it up headless, over the shipped data/.
class BootRun {
public:
  BootRun() {
    game::test::SetUpHeadlessGame(m_engine, QUIB_CONTENT_DIR_DEFAULT);
  }
  ~BootRun() { engine::TypeRegistry::SetCurrent(nullptr); }

  /// Opens scene `index` as quib does and runs until the app controller has a current place. The boot
  /// scene's registrations are wrapped for recording as soon as its loader exists.
  bool RunFrom(int index) {
    if (!m_engine.Scenes().LoadScene(index)) return false;
    m_engine.Scenes().ProcessEndOfFrame();
    WrapRegistrationsOnce();
    return engine::test::StepUntil(m_engine, [this] {
      WrapRegistrationsOnce();
      game::AppControllerSpi* app = game::AppController::Existing();
      return app != nullptr && app->currentPlace() != nullptr;
    }, 900);
  }

  /// Steps until scene `name` is the active one, then `settle` frames more.
  bool RunUntilActive(const std::string& name, int settle = 30) {
    if (!engine::test::StepUntil(m_engine, [&] { return m_engine.Scenes().ActiveScene().Name() == name; }, 600))
      return false;
    engine::test::StepFrames(m_engine, settle);
    return true;
  }

  game::DefaultAppControllerImpl* AppImpl() const {
    return dynamic_cast<game::DefaultAppControllerImpl*>(game::AppController::Existing());
  }

  engine::Engine m_engine;
  std::vector<std::string> m_inits;   // InitService calls, by registration object
  bool m_wrapped = false;
  bool m_wrappedBeforeLoad = false;

private:
  void WrapRegistrationsOnce() {
    if (m_wrapped) return;
    game::ServiceLoader* loader = m_engine.Scenes().FindComponent<game::ServiceLoader>();
    if (loader == nullptr) return;
    m_wrapped = true;
    m_wrappedBeforeLoad = !loader->ServicesLoaded();
    for (engine::Ref<game::MBServiceRegistration>& slot : loader->engineConfiguredServices()) {
      game::MBServiceRegistration* real = slot.Get();
      if (real == nullptr) continue;
      auto& recording = real->Object().AddComponent<RecordingRegistration>();
      recording.m_inner = real;
      recording.m_inits = &m_inits;
      slot = engine::Ref<game::MBServiceRegistration>(recording);
    }
  }
};

// The boot scene's registrations in group order: the item database is forced first and the inventory
// last; the others keep the scene's order. The data service has two, under its own class and under the
// hero's contract, so it is initialised twice (its initialisation does nothing).
const std::vector<std::string> SERVICES_IN_GROUP_ORDER = {
    "ItemDatabase", "FixedUpdateService", "GameDataService", "GameDataService",
    "SaveService",  "HistoryService",     "MusicService",    "NpcStatService", "InventoryService"};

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

    game::DefaultAppControllerImpl* impl = run.AppImpl();
    ASSERT_NE(impl, nullptr);
    auto* presenter = dynamic_cast<game::TitleScenePresenter*>(impl->activeController());
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->Object().Name(), "TitleScene");
    EXPECT_EQ(impl->currentPlace()->placeName(), "default");
    EXPECT_EQ(game::PlaceHistory::history().size(), 1u);
    EXPECT_TRUE(impl->Object().IsPersistent());
    EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Info, "loading Place(default, 1) (sync)"));
    EXPECT_FALSE(logs.HasContaining(engine::LogLevel::Warning, "replaces"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    for (const char* name : {"ServiceLocator", "FixedUpdateService", "GameDataService", "ItemDatabase", "SaveService",
                             "HistoryService", "InventoryService", "MusicService", "AppController", "Input",
                             "AudioSingleton", "_AchievementMgr", "AchievementOverlay"}) {
      SCOPED_TRACE(name);
      engine::SceneObject* kept = scenes.FindObject(name);
      ASSERT_NE(kept, nullptr);
      EXPECT_TRUE(kept->IsPersistent());
    }

    // Each service was initialised once, in group order, and staying on the title starts nothing again.
    EXPECT_TRUE(run.m_wrappedBeforeLoad);
    engine::test::StepFrames(run.m_engine, 120);
    EXPECT_EQ(run.m_inits, SERVICES_IN_GROUP_ORDER);
  }
}

// From the title, every place is reached by its own scene without a second boot. The title and cinema
// presenters take control and hold the place that loaded them; the gameplay and map presenters never take
// control, so the app controller's active controller (the unloaded title's presenter) reads as none.
TEST(BootRoad, EachPlaceIsReachedFromTheTitleWithoutABoot) {
  struct Case {
    game::PixelPlaces::PlaceRef (*place)();
    const char* scene;
    const char* controllerObject;   // nullptr: no active controller
    bool gameplayInstance;
    const char* levelId;            // the level chosen before going there, as the world map does
  };
  const Case cases[] = {
      {&game::PixelPlaces::CINEMA, "cinema", "CinemaScene", false, nullptr},
      {&game::PixelPlaces::ENDING_CINEMA, "cinema_end", "CinemaScene", false, nullptr},
      {&game::PixelPlaces::GAMEPLAY, "gameplay", nullptr, true, "Forest 1-1"},
      {&game::PixelPlaces::MAP, "map", nullptr, false, nullptr},
      {&game::PixelPlaces::DEMO_THX, "end", nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine::test::LogCapture logs;
    BootRun run;
    ASSERT_TRUE(run.RunFrom(0));
    if (c.levelId != nullptr) {
      game::ServiceLocator* locator = game::ServiceLocator::Get();
      ASSERT_NE(locator, nullptr);
      auto save = locator->GetService<game::ISaveService>();
      ASSERT_NE(save, nullptr);
      save->levelData().currentLevelId = c.levelId;
    }
    const game::PlacePtr place = c.place();
    ASSERT_TRUE(game::AppController::GoToPlace(place));
    ASSERT_TRUE(run.RunUntilActive(c.scene));

    engine::SceneManager& scenes = run.m_engine.Scenes();
    EXPECT_EQ(scenes.FindScene("title"), nullptr);
    EXPECT_EQ(scenes.FindScene("init"), nullptr);
    game::DefaultAppControllerImpl* impl = run.AppImpl();
    ASSERT_NE(impl, nullptr);
    if (c.controllerObject != nullptr) {
      auto* cinema = dynamic_cast<game::CinemaScenePresenter*>(impl->activeController());
      ASSERT_NE(cinema, nullptr);
      EXPECT_EQ(cinema->Object().Name(), c.controllerObject);
      ASSERT_NE(cinema->currentPlace(), nullptr);
      EXPECT_EQ(cinema->currentPlace()->placeName(), place->placeName());
      EXPECT_EQ(game::PlaceHistory::history().size(), 2u);
    } else {
      EXPECT_EQ(impl->activeController(), nullptr);
      EXPECT_EQ(impl->currentPlace(), nullptr);
      EXPECT_EQ(game::PlaceHistory::history().size(), 1u);
    }
    game::GameplayScenePresenter* gameplay = game::GameplayScenePresenter::instance();
    EXPECT_EQ(gameplay != nullptr, c.gameplayInstance);
    if (gameplay != nullptr) {
      EXPECT_EQ(gameplay->Object().Name(), "GameplayScene");
    }

    EXPECT_EQ(run.m_inits, SERVICES_IN_GROUP_ORDER);   // no second start
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
  }
}

// Once on the title, every type the level's code asks the locator for answers, and what the boot scene
// adds for play outlives it: the tables of the data service, the input object and the shared sounds.
TEST(BootRoad, TheBootLeavesWhatALevelNeeds) {
  engine::test::LogCapture logs;
  BootRun run;
  ASSERT_TRUE(run.RunFrom(0));
  game::ServiceLocator* locator = game::ServiceLocator::Get();
  ASSERT_NE(locator, nullptr);
  struct Case {
    const char* type;
    bool (*found)(game::ServiceLocator&);
  };
  const Case cases[] = {
      {"ISaveService", [](game::ServiceLocator& l) { return l.GetService<game::ISaveService>() != nullptr; }},
      {"IHistoryService", [](game::ServiceLocator& l) { return l.GetService<game::IHistoryService>() != nullptr; }},
      {"IInventoryService", [](game::ServiceLocator& l) { return l.GetService<game::IInventoryService>() != nullptr; }},
      {"ItemDatabase", [](game::ServiceLocator& l) { return l.GetService<game::ItemDatabase>() != nullptr; }},
      {"GameDataService", [](game::ServiceLocator& l) { return l.GetService<game::GameDataService>() != nullptr; }},
      {"IGameDataService", [](game::ServiceLocator& l) { return l.GetService<game::IGameDataService>() != nullptr; }},
      {"MusicService", [](game::ServiceLocator& l) { return l.GetService<game::MusicService>() != nullptr; }},
      {"FixedUpdateService", [](game::ServiceLocator& l) { return l.GetService<game::FixedUpdateService>() != nullptr; }},
      {"NpcStatService", [](game::ServiceLocator& l) { return l.GetService<game::NpcStatService>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(c.found(*locator));
  }

  game::GameDataService* data = locator->GetService<game::GameDataService>().Get();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->levelDatabase(), nullptr);
  EXPECT_NE(data->levelDatabase()->GetLevelData("Forest 1-1"), nullptr);
  EXPECT_NE(data->villagerDatabase(), nullptr);
  game::IGameDataService* contract = locator->GetService<game::IGameDataService>().Get();
  EXPECT_EQ(contract, static_cast<game::IGameDataService*>(data)) << "one service under both types";

  engine::SceneObject* input = run.m_engine.Scenes().FindObject("Input");
  ASSERT_NE(input, nullptr);
  EXPECT_NE(input->GetComponent<game::ButtonInput>(), nullptr);
  ASSERT_NE(game::AudioSingleton::instance(), nullptr);
  EXPECT_FALSE(game::AudioSingleton::instance()->audioList().empty());
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

}  // namespace
