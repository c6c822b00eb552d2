// The persistent HUD of the shipped start-up scene over the real boot: what it shows during play goes
// when the HUD hides, on the map as at the level's end, its loot label under the coins included.
#include <gtest/gtest.h>

#include <string>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "presentation/ui/ov_ui_txt.h"
#include "tests/play/headless_game.h"
#include "tests/support/engine_fixture.h"

namespace {

/// Booted to the title over the shipped data/, then into "Forest 1-1" until the HUD's coins show.
class HudRun {
public:
  HudRun() {
    game::test::SetUpHeadlessGame(m_engine, QUIB_CONTENT_DIR_DEFAULT);
    m_booted = m_engine.Scenes().LoadScene(0);
    m_engine.Scenes().ProcessEndOfFrame();
    m_booted = m_booted && engine::test::StepUntil(m_engine, [] {
      game::AppControllerSpi* app = game::AppController::Existing();
      return app != nullptr && app->currentPlace() != nullptr;
    }, 900);
  }
  ~HudRun() { engine::TypeRegistry::SetCurrent(nullptr); }

  bool EnterForest() {
    game::ServiceLocator* locator = game::ServiceLocator::Get();
    game::ISaveService* save = locator != nullptr ? locator->GetService<game::ISaveService>().Get() : nullptr;
    if (!m_booted || save == nullptr) return false;
    save->levelData().currentLevelId = "Forest 1-1";
    if (!game::AppController::GoToPlace(game::PixelPlaces::GAMEPLAY())) return false;
    return engine::test::StepUntil(m_engine, [this] {
      const engine::SceneObject* count = m_engine.Scenes().FindObject("Count");
      return count != nullptr && count->IsActiveInHierarchy();
    }, 900);
  }

  bool GoTo(const std::string& scene, game::PixelPlaces::PlaceRef (*place)()) {
    if (!game::AppController::GoToPlace(place())) return false;
    return engine::test::StepUntil(m_engine, [&] { return m_engine.Scenes().ActiveScene().Name() == scene; }, 900);
  }

  engine::SceneObject* Object(std::string_view name) { return m_engine.Scenes().FindObject(name); }

  engine::Engine m_engine;
  bool m_booted = false;
};

TEST(GameplayHud, TheLootLabelGoesWithTheCoinsWhenTheHudHides) {
  struct Case {
    const char* name;
    void (*hide)(HudRun&);
  };
  const Case cases[] = {
      {"the level's end", [](HudRun&) { game::EventBus::instance().Raise(game::LevelEndReachedEvent()); }},
      {"the map", [](HudRun& run) { EXPECT_TRUE(run.GoTo("map", &game::PixelPlaces::MAP)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudRun run;
    ASSERT_TRUE(run.EnterForest());
    game::ServiceLocator* locator = game::ServiceLocator::Get();
    ASSERT_NE(locator, nullptr);
    game::IInventoryService* inventory = locator->GetService<game::IInventoryService>().Get();
    ASSERT_NE(inventory, nullptr);
    inventory->AddItem("coin", 3, false);

    // Taken while shown: the scene's search by name skips objects that are off.
    engine::SceneObject* label = run.Object("LootNotification");
    const engine::SceneObject* count = run.Object("Count");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(count, nullptr);
    game::OvUITxt* text = label->GetComponent<game::OvUITxt>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "coin");
    EXPECT_TRUE(label->IsActiveInHierarchy()) << "shown with the coins during play";

    c.hide(run);
    engine::test::StepFrames(run.m_engine, 90);   // past the coins' fade
    EXPECT_FALSE(count->IsActiveInHierarchy());
    EXPECT_FALSE(label->IsActiveInHierarchy()) << "the last item's name stays behind the hidden HUD";
  }
}

}  // namespace
