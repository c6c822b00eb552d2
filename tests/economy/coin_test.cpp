/*
 * Follows a coin from payout to pool: a factory splits a sum into pieces and spawns them over
 * time, and each piece waits out a delay, is collected into the inventory or shrinks away, and
 * goes back to the pool. The fixture builds small templates in code, so the pieces have no body
 * and only their timers matter. Results are read from the inventory's events, the pool and the
 * captured log. The last two tests exercise the hero detector by itself, in engines of their own.
 */
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "core/base/register_core_base_types.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/loot/i_gameplay_hud.h"
#include "economy/loot/pixel_factory.h"
#include "core/contracts/i_quib.h"
#include "economy/loot/pixel_loot.h"
#include "economy/loot/quib_detector.h"
#include "economy/register_economy_types.h"
#include "engine/core/app/application.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

// Stands in for the HUD a collected coin flies to. It only hands out the references a test has put
// in, and tests without this component cover the case of no HUD.
struct HudStub final : engine::Component, IGameplayHud {
  engine::Ref<SceneObject> lootChestTarget() const override { return target; }
  engine::Camera* hudCamera() const override { return camera.Get(); }
  engine::Ref<SceneObject> target;
  engine::Ref<engine::Camera> camera;
};

// Writes each inventory change as one line, such as "coin 0->5", so a single comparison checks the
// item, both quantities and the number of events.
struct CoinEvents final : engine::Component {
  std::vector<std::string> lines;
  void OnInventory(const InventoryEvent& e) {
    lines.push_back(e.itemId() + " " + std::to_string(e.oldQuantity()) + "->" + std::to_string(e.newQuantity()));
  }
};

/// The economy's services with the inventory, a running gameplay pause state, and coin pieces of chosen
/// denominations (plain pooled pieces: no body, so they stay where they burst out).
class CoinTest : public test::EconomyTest {
protected:
  // Order matters here: the inventory is registered and then initialised with the locator, in
  // which the base class has already put the item database and the save service. The fixed seed
  // makes random bursts and lifetimes repeat from run to run.
  CoinTest() {
    m_engine.Service<engine::Random>().SetSeed(3);
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    RegisterCoreBaseTypes(registry);
    RegisterEconomyTypes(registry);
    SceneObject& inventory = SceneObject::Create("InventoryService");
    m_inventory = &inventory.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
    m_pause = &SceneObject::Create("GameplayManager").AddComponent<test::PauseStateStub>();
    m_events = &SceneObject::Create("Events").AddComponent<CoinEvents>();
    EventBus::instance().AddListener(*m_events, &CoinEvents::OnInventory);
    m_templates = &m_engine.CreateObject("Templates");
    // Templates live under an inactive parent, so they do not run as coins themselves and Coins()
    // does not count them.
    m_templates->SetActive(false);
  }

  engine::AssetRef<engine::TemplateAsset> CoinTemplate(const std::string& name) {
    SceneObject& root = m_engine.CreateObjectAsleep(name, m_templates);
    root.AddComponent<PixelLoot>();
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<SceneObject>(root), false));
  }

  // The object is made asleep because the factory checks its denominations when it wakes; filling
  // the list after waking would be too late and would log the error about a missing piece worth 1.
  PixelFactory& Factory(std::vector<std::int32_t> denominations) {
    SceneObject& o = m_engine.CreateObjectAsleep("LootManager");
    PixelFactory& factory = o.AddComponent<PixelFactory>();
    for (std::int32_t value : denominations) {
      factory.m_pixelLootTemplates.push_back({value, {CoinTemplate("Coin" + std::to_string(value))}});
    }
    m_engine.WakeTree(o);
    return factory;
  }

  // Finds only pieces active in the scene. A coin that has gone back to the pool drops out, so
  // tests that need it afterwards keep its pointer.
  std::vector<PixelLoot*> Coins() { return m_engine.Scenes().FindComponents<PixelLoot>(); }

  /// One coin worth 5 at the origin, as the factory spawns it.
  PixelLoot& OneCoin() {
    // With 1 and 5 on offer, a sum of 5 comes out as one piece of 5, and one frame is enough for
    // the first piece to appear.
    PixelFactory& factory = Factory({1, 5});
    factory.MakePixels(5, {0, 0});
    Step();
    EXPECT_EQ(Coins().size(), 1u);
    return *Coins().front();
  }

  // Frames last a sixtieth of a second. Adding a half before the cast rounds to the nearest frame,
  // so 0.27 s is 16.2 and becomes 16 frames.
  void StepGameSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  engine::test::LogCapture m_log;
  InventoryService* m_inventory = nullptr;
  test::PauseStateStub* m_pause = nullptr;
  CoinEvents* m_events = nullptr;
  SceneObject* m_templates = nullptr;
};

// The pieces may add up to less than the total but not to more. From 5 and 10, a total of 12 pays
// 10 and loses 2, and a total of 3 pays nothing; with a piece worth 1 nothing is lost.
TEST_F(CoinTest, APayoutUsesTheDenominationsThatFitAndLosesTheRest) {
  const struct {
    std::vector<std::int32_t> denominations;
    std::int32_t total;
    std::int32_t unpaid;
  } cases[] = {
      {{1, 5}, 3, 0}, {{1, 5}, 12, 0}, {{1, 5}, 7, 0},
      {{5, 10}, 3, 3}, {{5, 10}, 12, 2}, {{5, 10}, 7, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("denominations " + std::to_string(c.denominations[0]) + ", " + std::to_string(c.denominations[1]) +
                 " paying " + std::to_string(c.total));
    // Coins of the previous case would otherwise be added to this case's sum.
    for (PixelLoot* coin : Coins()) TemplatePool::Return(coin);
    Factory(c.denominations).MakePixels(c.total, {2, 1});
    // Pieces come 0.05 s apart, and there can be no more of them than the total, as when each is
    // worth 1. That bound plus 0.2 s is enough for each case.
    StepGameSeconds(0.05f * static_cast<float>(c.total) + 0.2f);
    std::int32_t paid = 0;
    for (PixelLoot* coin : Coins()) {
      EXPECT_NE(std::find(c.denominations.begin(), c.denominations.end(), coin->coinValue), c.denominations.end());
      paid += coin->coinValue;
    }
    EXPECT_EQ(paid, c.total - c.unpaid);
  }
  // The factories without a piece worth 1 said so when they woke.
  EXPECT_EQ(m_log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(m_log.HasContaining(LogLevel::Error, "no denomination is worth 1 coin"));
}

// One piece appears on the first frame and another every third frame, so ten need 1 + 9 * 3 = 28
// frames. The test runs 31 in all, and the paused state must not slow them.
TEST_F(CoinTest, ThePayoutPacesOnEngineTimeWhileTheGameIsPaused) {
  m_pause->state = PauseEvent(true, false);
  Factory({1}).MakePixels(10, {0, 0});
  Step();
  EXPECT_EQ(Coins().size(), 1u);
  Step(3);   // 0.05 s later
  EXPECT_EQ(Coins().size(), 2u);
  Step(27);   // half a second in all
  EXPECT_EQ(Coins().size(), 10u);
}

// The call made before the delay is over has to leave no trace: neither the collected flag nor an
// inventory event.
TEST_F(CoinTest, ACoinIsCollectedOnlyAfterItsDelayAndIsWorthItsValue) {
  PixelLoot& coin = OneCoin();
  coin.GetCollected();
  EXPECT_FALSE(coin.collected());
  EXPECT_TRUE(m_events->lines.empty());
  StepGameSeconds(0.3f);
  EXPECT_TRUE(coin.collectable());
  coin.GetCollected();
  // The repeated call is deliberate. A coin that counted twice would add a second line, "coin
  // 5->10".
  coin.GetCollected();
  EXPECT_EQ(m_events->lines, (std::vector<std::string>{"coin 0->5"}));
}

TEST_F(CoinTest, WithoutAHudACollectedCoinCountsAndGoesAtOnceWithOneWarning) {
  PixelLoot& coin = OneCoin();
  StepGameSeconds(0.3f);
  coin.GetCollected();
  // The value is credited at the moment of collection and does not depend on the flight, so a
  // missing HUD costs the player nothing.
  EXPECT_EQ(m_inventory->GetQuantity("coin"), 5);
  EXPECT_TRUE(TemplatePool::IsInPool(&coin));
  EXPECT_FALSE(coin.flying());
  EXPECT_EQ(m_log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(m_log.HasContaining(LogLevel::Warning, "no gameplay HUD"));
}

TEST_F(CoinTest, ACollectedCoinFliesToTheHudCounterForOneSecond) {
  SceneObject& cameraObject = SceneObject::Create("MainCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  SceneObject& target = SceneObject::Create("CoinTarget");
  target.GetTransform().SetPosition({3, 2, 0});
  HudStub& hud = SceneObject::Create("Hud", &m_locator->Object()).AddComponent<HudStub>();
  hud.target = engine::Ref<SceneObject>(target);
  // One camera serves as both the main and the HUD camera, so the target lies at the same place in
  // either view and the flight has to end at its world position, (3, 2).
  hud.camera = engine::Ref<engine::Camera>(camera);

  PixelLoot& coin = OneCoin();
  StepGameSeconds(0.3f);
  coin.GetCollected();
  EXPECT_TRUE(coin.flying());
  StepGameSeconds(0.5f);
  EXPECT_FALSE(TemplatePool::IsInPool(&coin));
  // With the half second before it this makes 30 + 33 = 63 frames, just past the one second the
  // flight lasts.
  StepGameSeconds(0.55f);
  EXPECT_TRUE(TemplatePool::IsInPool(&coin));
  // The pooled coin keeps its last position, so the end of the flight can still be read.
  const engine::Vec3 end = coin.GetTransform().Position();
  EXPECT_NEAR(end.x, 3.0f, 0.01f);
  EXPECT_NEAR(end.y, 2.0f, 0.01f);
  EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
}

TEST_F(CoinTest, AnUncollectedCoinShrinksBetweenFourAndSixSecondsAndGoesAQuarterSecondLater) {
  PixelLoot& coin = OneCoin();
  StepGameSeconds(3.95f);
  EXPECT_FALSE(coin.disappearing());
  int frames = 0;
  // The limit of 200 ends the loop if the coin never starts to shrink; the check on 125 frames
  // then fails instead of the test hanging. The coin is about 238 frames old here, so 125 more
  // reach just over six seconds.
  while (!coin.disappearing() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_LE(frames, 125);
  EXPECT_FALSE(TemplatePool::IsInPool(&coin));
  // 16 frames, one more than the quarter second the shrinking takes.
  StepGameSeconds(0.27f);
  EXPECT_TRUE(TemplatePool::IsInPool(&coin));
}

TEST_F(CoinTest, PausingTheGameStopsACoinsClock) {
  PixelLoot& coin = OneCoin();
  m_pause->state = PauseEvent(true, false);
  // Seven seconds is longer than an uncollected coin can last, so a clock that still ran would
  // have set both flags.
  StepGameSeconds(7.0f);
  EXPECT_FALSE(coin.collectable());
  EXPECT_FALSE(coin.disappearing());
}

TEST_F(CoinTest, ARoomChangeReturnsEveryCoin) {
  Factory({1}).MakePixels(4, {0, 0});
  StepGameSeconds(0.25f);
  // The list is taken before the event, because the search would no longer find the coins once
  // they are pooled. Four pieces need 10 frames and have had 15.
  const std::vector<PixelLoot*> coins = Coins();
  ASSERT_EQ(coins.size(), 4u);
  EventBus::instance().Raise(RoomChangeEvent({}));
  for (PixelLoot* coin : coins) EXPECT_TRUE(TemplatePool::IsInPool(coin));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What makes an object the hero to the detector is this interface, not the object's name.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

struct DetectionCount final : engine::Component {
  int count = 0;
  void OnDetected() { ++count; }
};

using engine::SceneObject;

// The trigger callback is called directly, without stepping physics, so only the choice of
// collider is tested. The first call comes before a hero exists and must pass quietly.
TEST(QuibDetectorTest, OnlyTheHerosColliderStayingInTheTriggerIsReported) {
  engine::Engine engine;
  SceneObject& detectorObject = SceneObject::Create("QuibDetector");
  detectorObject.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  QuibDetector& detector = detectorObject.AddComponent<QuibDetector>();
  DetectionCount& heard = SceneObject::Create("Listener").AddComponent<DetectionCount>();
  detector.QuibDetected.Add(heard, &DetectionCount::OnDetected);

  SceneObject& enemy = SceneObject::Create("Enemy");
  engine::Collider& enemyCollider = enemy.AddComponent<engine::SphereCollider>();
  detector.OnTriggerStay(enemyCollider);   // no hero at all
  SceneObject& hero = SceneObject::Create("Quib");
  engine::Collider& heroCollider = hero.AddComponent<engine::SphereCollider>();
  hero.AddComponent<HeroStub>();
  detector.OnTriggerStay(enemyCollider);
  EXPECT_EQ(heard.count, 0);
  detector.OnTriggerStay(heroCollider);
  // Each stay is reported, not just the first, so two calls count as two.
  detector.OnTriggerStay(heroCollider);
  EXPECT_EQ(heard.count, 2);
}

TEST(QuibDetectorTest, InADevelopmentBuildADetectorThatIsNoTriggerSaysSoAndBecomesOne) {
  // The warning and the correction belong to development builds, so elsewhere the test stops here.
  ASSERT_TRUE(engine::Application::isDevelopmentBuild());
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "already a trigger" : "a solid collider");
    // Capture and engine are new in each pass, so the warning from the solid collider cannot be
    // mistaken for one in the pass that starts as a trigger.
    engine::test::LogCapture log;
    engine::Engine engine;
    // Asleep until the collider is set up, since the detector looks at its collider once it wakes.
    SceneObject& detectorObject = engine.CreateObjectAsleep("CoinDetector");
    engine::Collider& collider = detectorObject.AddComponent<engine::SphereCollider>();
    collider.SetIsTrigger(trigger);
    detectorObject.AddComponent<QuibDetector>();
    engine.WakeTree(detectorObject);
    engine::test::StepFrames(engine);
    EXPECT_TRUE(collider.IsTrigger());
    // Compares two truth values: the warning must appear when the collider began solid and be
    // absent when it was already a trigger.
    EXPECT_EQ(log.HasContaining(engine::LogLevel::Warning,
                                "] QuibDetector CoinDetector should have collider.isTrigger = true."),
              !trigger);
  }
}

}  // namespace
}  // namespace game
