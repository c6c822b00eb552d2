// The persistent gameplay HUD across places and scenes: hidden until gameplay has a hero, the cinematic
// bars restoring what was shown, the shops, the level's end and another scene; and its listeners ending
// with the hero and the level's statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/sprite_widget.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/places/pixel_places.h"
#include "menus/gui/mobile_pause_button.h"
#include "menus/hud/black_bar_manager.h"
#include "menus/hud/currency_hud_presenter.h"
#include "menus/hud/currency_hud_view.h"
#include "menus/hud/gameplay_hud_model.h"
#include "menus/hud/gameplay_hud_presenter.h"
#include "menus/hud/gameplay_hud_view.h"
#include "menus/hud/life_presenter.h"
#include "menus/hud/life_view.h"
#include "menus/hud/villager_counter.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_sprite.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/hud/hud_fakes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/progress/level_statistics.h"

namespace game {
namespace {

using test::FakeHero;

class GameplayHudTest : public engine::test::EngineTest {
protected:
  GameplayHudTest() {
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "hud" / "content").string();
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    test::UseEmptyBuildList(m_engine);
    m_inventory = &test::MakeLocatorWithInventory();
    BuildHud(*m_inventory->Object().Parent());
  }
  ~GameplayHudTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  /// The HUD as the boot scene has it, under the locator's persistent object.
  void BuildHud(engine::SceneObject& locator) {
    engine::SceneObject& hud = engine::SceneObject::Create("HUD", &locator);
    GameplayHUDView& view = hud.AddComponent<GameplayHUDView>();
    m_hud = &hud.AddComponent<GameplayHUDPresenter>();

    engine::SceneObject& hearts = engine::SceneObject::Create("Hearts", &hud);
    engine::ui::Grid& heartGrid = engine::SceneObject::Create("Grid", &hearts).AddComponent<engine::ui::Grid>();
    LifeView& lifeView = hearts.AddComponent<LifeView>();
    lifeView.m_hudHeartTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/heart.json");
    lifeView.m_heartGrid = engine::Ref<engine::ui::Grid>(heartGrid);
    m_hearts = &hearts.AddComponent<LifePresenter>();
    view.m_lifePresenter = engine::Ref<LifePresenter>(*m_hearts);

    engine::SceneObject& coins = engine::SceneObject::Create("Coins", &hud);
    engine::SceneObject& label = engine::SceneObject::Create("Count", &coins);
    label.AddComponent<engine::ui::Label>();
    coins.AddComponent<CurrencyHudView>().m_coinQuantity = engine::Ref<OvUITxt>(label.AddComponent<OvWidgetTxt>());
    m_coins = &coins.AddComponent<CurrencyHudPresenter>();
    view.m_currencyPresenter = engine::Ref<CurrencyHudPresenter>(*m_coins);
    view.m_lootChestTarget = engine::Ref<engine::SceneObject>(coins);

    engine::SceneObject& villagers = engine::SceneObject::Create("Villagers", &hud);
    engine::ui::Grid& iconGrid = engine::SceneObject::Create("Grid", &villagers).AddComponent<engine::ui::Grid>();
    m_villagers = &villagers.AddComponent<VillagerCounter>();
    m_villagers->m_villagerAnimatorTemplate =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/villager_icon.json");
    m_villagers->m_grid = engine::Ref<engine::ui::Grid>(iconGrid);
    m_hud->m_villagers = engine::Ref<VillagerCounter>(*m_villagers);

    engine::SceneObject& bars = engine::SceneObject::Create("Bars", &hud);
    bars.AddComponent<engine::Animator>();
    m_bars = &bars.AddComponent<BlackBarManager>();
    m_hud->m_blackBarManager = engine::Ref<BlackBarManager>(*m_bars);

    engine::SceneObject& pause = engine::SceneObject::Create("Pause", &hud);
    engine::SceneObject& picture = engine::SceneObject::Create("Picture", &pause);
    picture.AddComponent<engine::ui::SpriteWidget>();
    m_pauseSprite = &picture.AddComponent<OvWidgetSprite>();
    pause.AddComponent<engine::ui::Button>();
    m_pauseCollider = &pause.AddComponent<engine::BoxCollider>();
    pause.AddComponent<OvWidgetBtn>();
    m_hud->m_mobilePauseButton = engine::Ref<MobilePauseButton>(pause.AddComponent<MobilePauseButton>());
    m_hud->m_mobilePauseButtonSprite = engine::Ref<OvSprite>(*m_pauseSprite);
  }

  static void EnterPlace(const std::shared_ptr<IndexedScenePlace>& place) {
    EventBus::instance().Raise(PlaceChangedEvent(place));
  }
  void LoadScene(const char* name) {
    m_engine.Scenes().LoadScene(name);
    Step(2);
  }
  /// "H C V" for hearts, coins and villagers: 1 shown, 0 hidden.
  std::string Shown() const {
    return std::string(m_hearts->isHidden() ? "0" : "1") + " " + (m_coins->isHidden() ? "0" : "1") + " " +
           (m_villagers->isHidden() ? "0" : "1");
  }

  engine::TypeRegistry m_registry;
  test::CoinInventory* m_inventory = nullptr;
  GameplayHUDPresenter* m_hud = nullptr;
  LifePresenter* m_hearts = nullptr;
  CurrencyHudPresenter* m_coins = nullptr;
  VillagerCounter* m_villagers = nullptr;
  BlackBarManager* m_bars = nullptr;
  OvWidgetSprite* m_pauseSprite = nullptr;
  engine::BoxCollider* m_pauseCollider = nullptr;
};

TEST_F(GameplayHudTest, TheHudShowsInGameplayOnceTheHeroIsThereAndHidesEverywhereElse) {
  engine::test::LogCapture log;
  Step();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "HUD hidden"));
  LoadScene("gameplay");
  m_inventory->Set("coin", 12);
  EnterPlace(PixelPlaces::GAMEPLAY());
  Step(3);
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "HUD shown")) << "no hero yet";
  EXPECT_TRUE(m_hearts->isHidden());

  FakeHero::Make(3, 2.5f);
  Step();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "HUD shown"));
  EXPECT_EQ(Shown(), "1 1 1");
  EXPECT_EQ(m_hearts->hudHearts().size(), 3u);
  EXPECT_EQ(m_coins->displayedCoinQuantity(), 12);
  EXPECT_EQ(m_villagers->villagers().size(), 3u);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Showing villagers because we can't get current level data yet."));
  EXPECT_EQ(m_hud->lootChestTarget().Get()->Name(), "Coins");
  // A level's own scene comes in beside the gameplay scene: the HUD stays.
  m_engine.Scenes().LoadScene("end", engine::LoadMode::Additive);
  Step(2);
  EXPECT_EQ(Shown(), "1 1 1");

  // Bars over a level whose villagers are hidden (as in a town): afterwards only what was shown returns.
  m_villagers->Hide(true);
  m_hud->ShowBlackBars(true);
  EXPECT_TRUE(m_bars->barsVisible());
  EXPECT_EQ(Shown(), "0 0 0");
  EXPECT_FALSE(m_pauseCollider->IsEnabled());
  m_hud->ShowBlackBars(false);
  EXPECT_FALSE(m_bars->barsVisible());
  EXPECT_EQ(Shown(), "1 1 0");
  EXPECT_TRUE(m_pauseCollider->IsEnabled());

  // A shop hides the pause picture while it is open.
  Step(30);
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::Merchant, GuiEvent::Command::OPEN, true));
  EXPECT_EQ(m_pauseSprite->alpha(), 0.0f);
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::Merchant, GuiEvent::Command::GOBACK, true));
  EXPECT_EQ(m_pauseSprite->alpha(), 1.0f);
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true));
  EXPECT_EQ(m_pauseSprite->alpha(), 1.0f) << "only the shops hide it";

  // The level's end hides everything and takes the pause picture away.
  m_hud->ShowBlackBars(true);
  EventBus::instance().Raise(LevelEndReachedEvent());
  EXPECT_EQ(Shown(), "0 0 0");
  EXPECT_FALSE(m_bars->barsVisible());
  EXPECT_FALSE(m_pauseSprite->Object().ActiveSelf());

  // The map: hidden, and it stays so.
  LoadScene("map");
  EnterPlace(PixelPlaces::MAP());
  Step(30);
  EXPECT_EQ(Shown(), "0 0 0");
  EXPECT_EQ(m_pauseSprite->alpha(), 0.0f);
}

// Each gameplay start makes the HUD's model afresh and starts the widgets again, the hearts warning that
// their row already exists.
TEST_F(GameplayHudTest, EveryGameplayStartBuildsANewModel) {
  Step();
  LoadScene("gameplay");
  FakeHero::Make(3, 3);
  EnterPlace(PixelPlaces::GAMEPLAY());
  Step();
  GameplayHUDModel* first = m_hud->GetModel();
  ASSERT_NE(first, nullptr);
  engine::test::LogCapture log;
  LoadScene("gameplay");
  FakeHero::Make(4, 4);
  EnterPlace(PixelPlaces::GAMEPLAY());
  Step();
  EXPECT_NE(m_hud->GetModel(), first);
  EXPECT_EQ(m_hearts->hudHearts().size(), 4u);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Why are we attempting to make a new hudHearts when one already exists?"));
}

// The HUD outlives each level: once the hero and the statistics are destroyed nothing reaches them, and
// the next level's events reach the HUD only through what it bound for that level.
TEST_F(GameplayHudTest, TheHudNeverCallsAGoneHeroOrLevel) {
  Step();
  LoadScene("gameplay");
  FakeHero& hero = FakeHero::Make(3, 3);
  LevelStatistics& stats = engine::SceneObject::Create("LevelStatistics").AddComponent<LevelStatistics>();
  EnterPlace(PixelPlaces::GAMEPLAY());
  Step();
  ASSERT_EQ(m_hearts->hudHearts().size(), 3u);
  hero.health().SetCurrentHealth(2);
  EXPECT_EQ(m_hearts->displayedHealth(), 2.0f);
  stats.DispatchRescuedVillagersChanged(1);
  EXPECT_TRUE(m_villagers->villagers().front()->GetBool("isRescued"));

  engine::DestroyNow(hero.Object());
  engine::DestroyNow(stats.Object());
  // The next level's hero and statistics: the last level's bindings are dropped without touching them.
  LoadScene("gameplay");
  FakeHero& next = FakeHero::Make(3, 1);
  LevelStatistics& nextStats = engine::SceneObject::Create("LevelStatistics").AddComponent<LevelStatistics>();
  EnterPlace(PixelPlaces::GAMEPLAY());
  Step();
  EXPECT_EQ(m_hearts->displayedHealth(), 1.0f);
  next.health().SetCurrentHealth(0.5f);
  EXPECT_EQ(m_hearts->displayedHealth(), 0.5f);
  nextStats.DispatchRescuedVillagersChanged(0);
  EXPECT_FALSE(m_villagers->villagers().front()->GetBool("isRescued"));
}

}  // namespace
}  // namespace game
