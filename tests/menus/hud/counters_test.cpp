// The coin count's roll and fades, the plain self-updating coin label, and the villager icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/item_ids.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "menus/hud/auto_update_currency_quantity.h"
#include "menus/hud/currency_hud_presenter.h"
#include "menus/hud/currency_hud_view.h"
#include "menus/hud/loot_notification.h"
#include "menus/hud/villager_counter.h"
#include "menus/hud/villager_hud_presenter.h"
#include "menus/hud/villager_hud_view.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/hud/hud_fakes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// A coin count a test sets, raising the inventory's event as the real inventory does.
struct FakeCoins final : Model, ICurrencyHudModel {
  int currentPixelQuantity() const override { return coins; }
  void Set(int quantity) {
    // The new total is stored before the event goes out, so a listener that asks the model during
    // the event reads the same number the event carries.
    const int before = coins;
    coins = quantity;
    EventBus::instance().Raise(InventoryEvent(std::string(ItemIds::COIN), before, quantity, false));
  }
  int coins = 0;
};

/// Villagers a test rescues.
struct FakeVillagers final : Model, IVillagerHudModel {
  // The listener functions only forward to the delegate below, so a test can report a count by
  // invoking it, independently of `rescued`.
  void AddRescuedVillagerCountChangedListener(const CountListener& listener) override { listener.AddTo(changed); }
  void RemoveRescuedVillagerCountChangedListener(const ListenerKey& key) override { changed.RemoveLast(key); }
  int rescuedVillagers() const override { return rescued; }
  int totalVillagers() const override { return 3; }
  bool showVillagers() const override { return true; }
  int rescued = 0;
  Delegate<int> changed{"FakeVillagers.RescuedVillagerCountChanged"};
};

class CountersTest : public engine::test::EngineTest {
protected:
  CountersTest() {
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "hud" / "content").string();
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  // The registry is a member of this fixture and is destroyed right after this body, so the global
  // pointer to it has to be cleared first.
  ~CountersTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  /// A coin count over its label, started with `coins`.
  CurrencyHudPresenter& MakeCoinCount(FakeCoins& model) {
    engine::SceneObject& o = engine::SceneObject::Create("Coins");
    engine::SceneObject& label = engine::SceneObject::Create("Count", &o);
    label.AddComponent<engine::ui::Label>();
    m_label = &label.AddComponent<OvWidgetTxt>();
    o.AddComponent<CurrencyHudView>().m_coinQuantity = engine::Ref<OvUITxt>(*m_label);
    CurrencyHudPresenter& coins = o.AddComponent<CurrencyHudPresenter>();
    // The presenter gets a frame to wake and start before a model is given to it.
    Step();
    // The model is passed as a raw pointer. The caller keeps it alive for as long as the presenter
    // may use it.
    coins.GoWith(&model);
    return coins;
  }

  engine::TypeRegistry m_registry;
  OvWidgetTxt* m_label = nullptr;
};

// 100 to 150: rising every frame, never past the total, there at a third of a second.
TEST_F(CountersTest, TheCoinCountRollsToTheNewTotal) {
  auto model = std::make_shared<FakeCoins>();
  // Written directly, without an event, so that 100 is the starting number and not the target of a
  // roll.
  model->coins = 100;
  CurrencyHudPresenter& coins = MakeCoinCount(*model);
  ASSERT_EQ(coins.displayedCoinQuantity(), 100);
  model->Set(150);
  int last = 100;
  for (int frame = 1; frame <= 20; ++frame) {   // 20 frames of 1/60 s
    Step();
    SCOPED_TRACE(frame);
    // The rise is strict only up to the total. The roll may arrive before frame 20 and then has to
    // stand still.
    if (last < 150) {
      EXPECT_GT(coins.displayedCoinQuantity(), last);
    }
    EXPECT_LE(coins.displayedCoinQuantity(), 150);
    last = coins.displayedCoinQuantity();
  }
  EXPECT_EQ(coins.displayedCoinQuantity(), 150);
  EXPECT_EQ(m_label->text(), "150");
}

TEST_F(CountersTest, OneCoinMoreShowsTheNextFrame) {
  auto model = std::make_shared<FakeCoins>();
  model->coins = 100;
  CurrencyHudPresenter& coins = MakeCoinCount(*model);
  // One coin spread evenly over a 20-frame roll would be 0.05 in the first frame, which cut to a
  // whole number would still show 100. The count has to move by at least one.
  model->Set(101);
  Step();
  EXPECT_EQ(coins.displayedCoinQuantity(), 101);
}

// Coins arriving during a roll: the new roll starts where the number stands, never jumping back.
TEST_F(CountersTest, ANewTotalMidRollGoesOnFromTheShownValue) {
  auto model = std::make_shared<FakeCoins>();
  model->coins = 100;
  CurrencyHudPresenter& coins = MakeCoinCount(*model);
  model->Set(200);
  Step(5);
  const int shown = coins.displayedCoinQuantity();
  // Guards for the test itself: after 5 of about 20 frames the roll must be under way but
  // unfinished, or the second total would not arrive in the middle of it.
  ASSERT_GT(shown, 100);
  ASSERT_LT(shown, 200);
  model->Set(300);
  Step();
  EXPECT_GT(coins.displayedCoinQuantity(), shown);
  EXPECT_LT(coins.displayedCoinQuantity(), shown + 100) << "restarted from the shown value, not from 200";
  // With the step above this makes 21 frames, one more than the third of a second a roll takes,
  // counted from the second total.
  Step(20);
  EXPECT_EQ(coins.displayedCoinQuantity(), 300);
}

TEST_F(CountersTest, TheCountShowsDigitGroupsAndAStartShowsTheModelAtOnce) {
  auto model = std::make_shared<FakeCoins>();
  model->coins = 1234567;
  CurrencyHudPresenter& coins = MakeCoinCount(*model);
  EXPECT_EQ(coins.displayedCoinQuantity(), 1234567);
  EXPECT_EQ(m_label->text(), "1,234,567");
  // Changed without an event, so the shown 5 can come only from the new start reading the model.
  model->coins = 5;
  coins.Unbind();
  coins.GoWith(model.get());
  EXPECT_EQ(coins.displayedCoinQuantity(), 5) << "every start shows the model's number without a roll";
}

TEST_F(CountersTest, ACoinCountWithoutAModelWarns) {
  FakeCoins none;
  engine::SceneObject& o = engine::SceneObject::Create("Coins");
  o.AddComponent<CurrencyHudView>();
  CurrencyHudPresenter& coins = o.AddComponent<CurrencyHudPresenter>();
  Step();
  // Runs the presenter's start without a model having been given to it.
  coins.ResetBindGo();
  engine::test::LogCapture log;
  // The event carries a total of 5, yet the count must stay at 0: without a model the presenter
  // warns and does not take the number from the event.
  EventBus::instance().Raise(InventoryEvent(std::string(ItemIds::COIN), 0, 5, false));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " CurrencyHudPresenter is missing a Model."));
  EXPECT_EQ(coins.displayedCoinQuantity(), 0);
}

// 0 to 200 at 60 frames a second: 200 x 5 / 60 = 16 first, then smaller steps, at least one; then idle.
TEST_F(CountersTest, TheSelfUpdatingLabelStepsTowardTheCoinsAndThenRests) {
  // The locator and its inventory have to exist before the label starts. Without them the label
  // switches itself off, as the next test shows.
  test::CoinInventory& inventory = test::MakeLocatorWithInventory();
  engine::SceneObject& o = engine::SceneObject::Create("CoinLabel");
  o.AddComponent<engine::ui::Label>();
  OvWidgetTxt& text = o.AddComponent<OvWidgetTxt>();
  AutoUpdateCurrencyQuantity& label = o.AddComponent<AutoUpdateCurrencyQuantity>();
  label.m_quantityText = engine::Ref<OvUITxt>(text);
  Step();
  EXPECT_EQ(text.text(), "0");
  inventory.Set(std::string(ItemIds::COIN), 200);
  Step();
  EXPECT_EQ(label.displayedQuantity(), 16);
  int last = 16;
  int previousStep = 16;
  // The loop cannot hang on a label that stops short: a step below one fails ASSERT_GE, which
  // leaves the test. After the first 16, 184 x 5 / 60 gives 15. From 11 left, 11 x 5 / 60 is below
  // one, so the minimum step of one carries the label to 200.
  while (label.displayedQuantity() != 200) {
    Step();
    const int step = label.displayedQuantity() - last;
    ASSERT_GE(step, 1);
    ASSERT_LE(step, previousStep);
    previousStep = step;
    last = label.displayedQuantity();
  }
  EXPECT_EQ(text.text(), "200");
  // Reaching the total and going idle are separate: the label needs this further frame, with
  // nothing left to count, before it is sure to be off.
  Step();
  EXPECT_FALSE(label.IsEnabled()) << "an idle label switches itself off";
  // The label is disabled here and must still hear the inventory, so its subscription cannot
  // depend on being enabled. It is back on before any frame runs, and a falling total wakes it as
  // well as a rising one.
  inventory.Set(std::string(ItemIds::COIN), 150);
  EXPECT_TRUE(label.IsEnabled());
}

TEST_F(CountersTest, WithoutALocatorTheSelfUpdatingLabelStaysOff) {
  engine::SceneObject& o = engine::SceneObject::Create("CoinLabel");
  AutoUpdateCurrencyQuantity& label = o.AddComponent<AutoUpdateCurrencyQuantity>();
  Step();
  EXPECT_FALSE(label.IsEnabled());
}

// The last item gained names itself; a loss changes nothing; a destroyed label leaves the bus.
TEST_F(CountersTest, TheLootLabelNamesGainsAndLeavesWithItsObject) {
  engine::SceneObject& o = engine::SceneObject::Create("Loot");
  o.AddComponent<engine::ui::Label>();
  OvWidgetTxt& text = o.AddComponent<OvWidgetTxt>();
  o.AddComponent<LootNotification>();
  Step();
  // Counted after the step, when the label is already listening, so its removal must lower the
  // number by exactly one.
  const std::size_t listening = EventBus::instance().ListenerCount<InventoryEvent>();
  EventBus::instance().Raise(InventoryEvent("SmallPotion", 0, 1, false));
  EXPECT_EQ(text.text(), "SmallPotion");
  // 10 to 4 is a loss, so the name of the last gain stays.
  EventBus::instance().Raise(InventoryEvent("coin", 10, 4, false));
  EXPECT_EQ(text.text(), "SmallPotion");
  engine::DestroyNow(o);
  EXPECT_EQ(EventBus::instance().ListenerCount<InventoryEvent>(), listening - 1);
  // Raised once more with the label gone. A listener left on the bus would now be called on a
  // destroyed object.
  EventBus::instance().Raise(InventoryEvent("coin", 4, 9, false));
}

// The text counter steps one a frame toward the count the model reports.
TEST_F(CountersTest, TheVillagerTextCountsOneAFrame) {
  engine::SceneObject& o = engine::SceneObject::Create("VillagerText");
  engine::SceneObject& label = engine::SceneObject::Create("Label", &o);
  label.AddComponent<engine::ui::Label>();
  OvWidgetTxt& text = label.AddComponent<OvWidgetTxt>();
  o.AddComponent<VillagerHudView>().m_villagerHudLabel = engine::Ref<OvUITxt>(text);
  VillagerHudPresenter& counter = o.AddComponent<VillagerHudPresenter>();
  Step();
  auto model = std::make_shared<FakeVillagers>();
  // Set before the start, which shows the model's count at once: "1/3" appears with no frame
  // stepped.
  model->rescued = 1;
  counter.GoWith(model.get());
  EXPECT_EQ(text.text(), "1/3");
  // The count travels in the event while the model's own `rescued` stays at 1, so reaching 3 shows
  // that the target is the reported number. From 1 it takes two frames: 2, then 3.
  model->changed.Invoke(3);
  Step();
  EXPECT_EQ(text.text(), "2/3");
  Step();
  EXPECT_EQ(text.text(), "3/3");
  counter.Unbind();
  // After Unbind the presenter has left the delegate, so this 0 finds no listener and the text
  // does not count back down.
  model->changed.Invoke(0);
  Step();
  EXPECT_EQ(text.text(), "3/3");
}

// Derives from the coin fixture for its content path and type registration, which loading the icon
// template relies on.
class VillagerCounterTest : public CountersTest {
protected:
  VillagerCounter& MakeCounter() {
    engine::SceneObject& o = engine::SceneObject::Create("Villagers");
    // An uncommon layer, so that icons carrying it must have taken it from the counter.
    o.SetLayer(29);
    engine::ui::Grid& grid = engine::SceneObject::Create("Grid", &o).AddComponent<engine::ui::Grid>();
    VillagerCounter& counter = o.AddComponent<VillagerCounter>();
    // Template and grid are set before the first step and before Init, which makes the icons from
    // them.
    counter.m_villagerAnimatorTemplate =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/villager_icon.json");
    counter.m_grid = engine::Ref<engine::ui::Grid>(grid);
    Step();
    return counter;
  }
  // Gives one digit per icon in list order, so "110" means the first two have the flag set and the
  // third does not.
  static std::string Flags(VillagerCounter& counter, const char* name) {
    std::string out;
    for (engine::Animator* icon : counter.villagers()) out += icon->GetBool(name) ? "1" : "0";
    return out;
  }
};

TEST_F(VillagerCounterTest, IconsAreMadeOnceAndLightAsVillagersAreRescued) {
  VillagerCounter& counter = MakeCounter();
  counter.Init();
  ASSERT_EQ(counter.villagers().size(), 3u);
  EXPECT_EQ(counter.villagers().front()->Object().Layer(), 29) << "icons take the counter's layer";
  EXPECT_EQ(Flags(counter, "isRescued"), "000") << "outside gameplay nothing is counted";
  // Lights icons from the front of the list: a count of 2 out of 3 gives "110".
  counter.UpdateVillagerAnimators(2);
  EXPECT_EQ(Flags(counter, "isRescued"), "110");
  // A second Init must reuse the icons already made. Making them again would leave six.
  counter.Init();   // the next level
  EXPECT_EQ(counter.villagers().size(), 3u);
  // Hiding sets a flag on every icon instead of removing them, so the same icons can come back
  // when it is cleared.
  counter.Hide(true);   // a town
  EXPECT_TRUE(counter.isHidden());
  EXPECT_EQ(Flags(counter, "isHidden"), "111");
  counter.Hide(false);
  EXPECT_EQ(Flags(counter, "isHidden"), "000");
}

// With no icons to flag, Hide leaves the hidden state as it was, so isHidden stays false even
// after Hide(true). Init has to cope with the missing template and grid without making anything.
TEST_F(VillagerCounterTest, WithoutATemplateThereAreNoIconsAndHidingChangesNothing) {
  engine::SceneObject& o = engine::SceneObject::Create("Villagers");
  VillagerCounter& counter = o.AddComponent<VillagerCounter>();
  Step();
  counter.Init();
  counter.Hide(true);
  EXPECT_TRUE(counter.villagers().empty());
  EXPECT_FALSE(counter.isHidden());
}

}  // namespace
}  // namespace game
