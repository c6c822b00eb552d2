/*
 * Follows loot from a named table to the hero: a roll is logged, items appear as pooled pickups,
 * and a pickup hands over its item and returns to the pool. The fixture wires a real inventory and
 * a LootManager over in-memory tables, with a pickup template built in code in place of a shipped
 * one. Tests drive it through GenerateLoot or ProcessLoot, advance time with Step, and raise
 * RoomChangeEvent to empty the manager's list of active pickups. The manager instance and its
 * event subscription are shared state, so several tests also check what remains when a manager is
 * destroyed.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/base/pool/template_poolable.h"
#include "core/base/register_core_base_types.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/loot/collectable_loot.h"
#include "economy/loot/loot_manager.h"
#include "economy/loot/quib_detector.h"
#include "economy/register_economy_types.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

// Each table has just one entry that can win, so the tests can name exact results without fixing a
// random seed. An entry without a quantity gives one unit, and the coin entry with 0 tickets in
// TwoSponges is never drawn.
constexpr const char* TABLES = R"({
  "ThreeCoins": [{"id": "coin", "quantity": 3, "raffleTickets": 1}],
  "Nothing": [{"id": "noLoot", "raffleTickets": 1}],
  "HeartCurrency": [{"id": "heartPiece", "raffleTickets": 1}],
  "HeartPickup": [{"id": "HeartPiece", "raffleTickets": 1}],
  "Food": [{"id": "LargeFood", "raffleTickets": 1}],
  "OneSponge": [{"id": "Sponge", "raffleTickets": 1}],
  "TwoSponges": [{"id": "Sponge", "quantity": 2, "raffleTickets": 1}, {"id": "coin", "raffleTickets": 0}]
})";

// Nothing is read from disk: the name is only set as the path of an asset whose text is the given
// JSON.
engine::AssetRef<engine::TextAsset> Text(const char* json, const char* name) {
  auto asset = std::make_shared<engine::TextAsset>(json);
  asset->SetPath(name);
  return engine::AssetRef<engine::TextAsset>(asset);
}

struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// The economy's services with the inventory, and a loot manager set up as the gameplay manager makes it,
/// over small tables and a plain pooled pickup.
class LootManagerTest : public test::EconomyTest {
protected:
  // The order matters: types are registered before objects are built, the inventory is registered
  // and initialised before the manager, and the pickup template exists before MakeManager copies
  // the reference to it.
  LootManagerTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    RegisterCoreBaseTypes(registry);
    RegisterEconomyTypes(registry);
    SceneObject& inventory = SceneObject::Create("InventoryService");
    m_inventory = &inventory.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
    SceneObject::Create("GameplayManager").AddComponent<test::PauseStateStub>();   // the game clock runs

    SceneObject& holder = m_engine.CreateObject("Templates");
    // The holder is inactive and its children are created asleep, so the template pickup does not
    // act as loot lying in the scene. Only the instances made from it take part.
    holder.SetActive(false);
    SceneObject& pickup = m_engine.CreateObjectAsleep("CollectableLoot", &holder);
    pickup.AddComponent<CollectableLoot>();
    m_engine.CreateObjectAsleep("QuibDetector", &pickup).AddComponent<QuibDetector>();
    m_pickupTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<SceneObject>(pickup), false));
    m_manager = &MakeManager("LootManager", TABLES);
    m_manager->Init();
  }

  // Leaves Init to the caller, so a test can place a second manager with different tables beside
  // the first and then choose when it tries to register.
  LootManager& MakeManager(const char* name, const char* tables) {
    LootManager& manager = SceneObject::Create(name).AddComponent<LootManager>();
    manager.m_lootJson = Text(tables, "resources/Loot/loot_tables.json");
    manager.m_collectableLootTemplate = m_pickupTemplate;
    return manager;
  }

  engine::test::LogCapture m_log;
  InventoryService* m_inventory = nullptr;
  engine::AssetRef<engine::TemplateAsset> m_pickupTemplate;
  LootManager* m_manager = nullptr;
};

TEST_F(LootManagerTest, EachRollIsSpawnedAndLogged) {
  const struct {
    const char* table;
    bool midas;
    const char* line;
    std::size_t pickups;
  } cases[] = {
      {"ThreeCoins", false, "Loot from ThreeCoins: 3 coins, items []", 0},
      {"ThreeCoins", true, "Loot from ThreeCoins: 6 coins, items []", 0},
      {"Nothing", false, "Loot from Nothing: 0 coins, items []", 0},
      {"HeartCurrency", false, "Loot from HeartCurrency: 0 coins, items []", 0},
      {"HeartPickup", false, "Loot from HeartPickup: 0 coins, items [HeartPiece]", 1},
      {"TwoSponges", true, "Loot from TwoSponges: 0 coins, items [Sponge, Sponge]", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    m_log.Clear();
    // Changes the inventory only when the row's wish differs from what is held, so Midas is not
    // added on top of itself and one removal is enough to lose it.
    if (c.midas != (m_inventory->GetQuantity("Midas") > 0)) {
      if (c.midas) m_inventory->AddItem("Midas");
      else m_inventory->RemoveItem("Midas");
    }
    // Sends back the pickups of the previous row, so that the size checked below counts this roll
    // alone.
    EventBus::instance().Raise(RoomChangeEvent({}));
    ASSERT_TRUE(m_manager->activeCollectableLoots().empty());
    m_manager->GenerateLoot(c.table, {4, 2});
    EXPECT_TRUE(m_log.Has(LogLevel::Info, c.line));
    ASSERT_EQ(m_manager->activeCollectableLoots().size(), c.pickups);
    for (const auto& pickup : m_manager->activeCollectableLoots()) {
      // The two-dimensional drop point becomes a position with z at 0.
      EXPECT_EQ(pickup->GetTransform().Position(), (engine::Vec3{4, 2, 0}));
      EXPECT_TRUE(pickup->Object().IsActiveInHierarchy());
    }
  }
  EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
}

TEST_F(LootManagerTest, ARoomChangeReturnsEveryPickupToThePool) {
  m_manager->GenerateLoot("TwoSponges", {0, 0});
  // Must be a copy: the event below empties the manager's own list, and the pickups are still
  // needed to see where they went.
  const std::vector<engine::Ref<TemplatePoolable>> spawned = m_manager->activeCollectableLoots();
  ASSERT_EQ(spawned.size(), 2u);
  EventBus::instance().Raise(RoomChangeEvent({}));
  EXPECT_TRUE(m_manager->activeCollectableLoots().empty());
  for (const auto& pickup : spawned) {
    EXPECT_TRUE(TemplatePool::IsInPool(pickup.Get()));
    EXPECT_FALSE(pickup->Object().ActiveSelf());
  }
}

TEST_F(LootManagerTest, ASecondManagerChangesNothingAndNeverReadsItsOwnTables) {
  // This ThreeCoins table gives a Sponge where the first manager's gives coins, which makes it
  // visible whose tables are rolled. Init finds an instance already set, warns with both object
  // ids and leaves the first in place.
  LootManager& second = MakeManager("Second", R"({"ThreeCoins": [{"id": "Sponge", "raffleTickets": 1}]})");
  second.Init();
  EXPECT_EQ(LootManager::instance(), m_manager);
  EXPECT_TRUE(m_log.HasContainingAll(
      LogLevel::Warning, {"] There was already a LootManager assigned to m_instance with hash " +
                              std::to_string(m_manager->Object().InstanceId()) +
                              ". Should not be trying to instantiate LootManager with hash " +
                              std::to_string(second.Object().InstanceId())}));

  // Once the first is gone the next manager registers, and still rolls the tables read first.
  engine::Destroy(&m_manager->Object());
  // Destroy takes effect during the step, so the instance is checked only afterwards.
  Step();
  EXPECT_EQ(LootManager::instance(), nullptr);
  LootManager& third = MakeManager("Third", R"({"ThreeCoins": [{"id": "Sponge", "raffleTickets": 1}]})");
  third.Init();
  ASSERT_EQ(LootManager::instance(), &third);
  m_log.Clear();
  third.GenerateLoot("ThreeCoins", {0, 0});
  // Had the third manager's own JSON been read, the line would say 0 coins and items [Sponge]. The
  // tables therefore outlive the manager that loaded them.
  EXPECT_TRUE(m_log.Has(LogLevel::Info, "Loot from ThreeCoins: 3 coins, items []"));
}

TEST_F(LootManagerTest, ADestroyedManagerHearsNoMoreRoomChanges) {
  // The count is exact, so any further RoomChangeEvent listener added to the fixture would need
  // this number changed.
  EXPECT_EQ(EventBus::instance().ListenerCount<RoomChangeEvent>(), 1u);
  engine::Destroy(&m_manager->Object());
  Step();
  EXPECT_EQ(EventBus::instance().ListenerCount<RoomChangeEvent>(), 0u);
  EventBus::instance().Raise(RoomChangeEvent({}));
  EXPECT_EQ(ILootManager::instance(), nullptr);
}

// The warning comes once for an id however often it is asked for, while the roll itself is still
// logged, with no coins and no items.
TEST_F(LootManagerTest, AnUnknownTableDropsNothingAndSaysSoOnce) {
  m_manager->GenerateLoot("SmallChestLoot", {0, 0});
  m_manager->GenerateLoot("SmallChestLoot", {0, 0});
  EXPECT_EQ(m_log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(m_log.HasContaining(LogLevel::Warning, "SmallChestLoot"));
  EXPECT_TRUE(m_log.Has(LogLevel::Info, "Loot from SmallChestLoot: 0 coins, items []"));
  EXPECT_TRUE(m_manager->activeCollectableLoots().empty());
}

// Call it only when exactly one pickup is active: front() needs a non-empty list, and the cast
// needs the pooled object to be a CollectableLoot.
CollectableLoot& OnlyPickup(const LootManager& manager) {
  EXPECT_EQ(manager.activeCollectableLoots().size(), 1u);
  return *dynamic_cast<CollectableLoot*>(manager.activeCollectableLoots().front().Get());
}

TEST_F(LootManagerTest, APickupGivesItsItemOnceAfterAQuarterSecondThenRisesAndGoes) {
  SceneObject& hero = SceneObject::Create("Quib");
  hero.AddComponent<HeroStub>();
  HealthController& health = hero.AddComponent<HealthController>();
  health.Init(5.0f);
  health.SetCurrentHealth(1.0f);
  const struct {
    const char* table;
    const char* item;
    int held;
    // The Sponge goes to the inventory and leaves the health at 1. LargeFood is used on the spot,
    // taking it from 1 to 4, so none is held.
    float health;
  } cases[] = {
      {"OneSponge", "Sponge", 1, 1.0f},
      {"Food", "LargeFood", 0, 4.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    health.SetCurrentHealth(1.0f);
    m_manager->GenerateLoot(c.table, {1, 1});
    CollectableLoot& pickup = OnlyPickup(*m_manager);
    EXPECT_EQ(pickup.itemId(), c.item);
    pickup.Award();   // too soon
    EXPECT_FALSE(pickup.awarded());
    // At sixty frames a second a quarter second is 15 frames; the sixteenth puts the pickup past
    // the delay that refused the award above.
    Step(16);
    pickup.quibDetector()->DispatchQuibDetected();
    // The repeat shows that an awarded pickup ignores further contact: a second award would leave
    // two Sponges, or a health other than 4.
    pickup.quibDetector()->DispatchQuibDetected();
    EXPECT_TRUE(pickup.awarded());
    EXPECT_EQ(m_inventory->GetQuantity(c.item), c.held);
    EXPECT_FLOAT_EQ(health.currentHealth(), c.health);
    Step(30);
    EXPECT_GT(pickup.GetTransform().Position().y, 2.0f);
    // Together with the 30 frames before, 62 have passed since the award, just over a second. The
    // pickup has risen from its drop height of 1 to 2.75 and is back in the pool. It can still be
    // read there because pooling keeps the object.
    Step(32);
    EXPECT_TRUE(TemplatePool::IsInPool(&pickup));
    EXPECT_NEAR(pickup.GetTransform().Position().y, 2.75f, 0.01f);
    // Empties the active list, as OnlyPickup expects a single pickup in the next row.
    EventBus::instance().Raise(RoomChangeEvent({}));
  }
}

TEST_F(LootManagerTest, AnUntouchedPickupShrinksAwayWithinSixSeconds) {
  m_manager->GenerateLoot("OneSponge", {0, 0});
  CollectableLoot& pickup = OnlyPickup(*m_manager);
  // Frame 235 is five short of four seconds, when the pickup must still be out. The later step
  // brings the total to 375 frames, by which time it must be pooled with nothing given to the
  // inventory.
  Step(60 * 4 - 5);
  EXPECT_FALSE(TemplatePool::IsInPool(&pickup));
  Step(60 * 2 + 20);
  EXPECT_TRUE(TemplatePool::IsInPool(&pickup));
  EXPECT_EQ(m_inventory->GetQuantity("Sponge"), 0);
}

TEST_F(LootManagerTest, APickupWithoutAnIdWarnsAndCanStillBeCollected) {
  // Goes past the tables, since the empty id is handed straight to ProcessLoot. It still produces
  // a pickup, with a warning, and that pickup keeps the same quarter-second delay before it can be
  // awarded.
  m_manager->ProcessLoot("", {0, 0});
  CollectableLoot& pickup = OnlyPickup(*m_manager);
  EXPECT_TRUE(m_log.HasContaining(LogLevel::Warning, "} Could not find item with id "));
  Step(16);
  pickup.Award();
  EXPECT_TRUE(pickup.awarded());
}

}  // namespace
}  // namespace game
