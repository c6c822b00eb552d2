#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/inventory_service.h"
#include "economy/inventory_service_registration.h"
#include "economy/save/save_service.h"
#include "economy/save/save_service_registration.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/level/level_database.h"

namespace game {
namespace {

using engine::SceneObject;

/// Records every InventoryEvent as "id old->new" (with " bought" for purchases).
struct InventoryLog final : engine::Component {
  std::vector<std::string> lines;
  void OnInventory(const InventoryEvent& e) {
    lines.push_back(e.itemId() + " " + std::to_string(e.oldQuantity()) + "->" + std::to_string(e.newQuantity()) +
                    (e.purchased() ? " bought" : ""));
  }
};

/// The hero as the inventory reaches him: the hero contract with health on the same object.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// A locator with the save and inventory services registered as the boot scene registers them, found by
/// the tests through their contract types only, and the game's localisation table.
class InventoryAndSaveTest : public engine::test::EngineTest {
protected:
  InventoryAndSaveTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the game's localised refusals
    ServiceLocator& locator = SceneObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    SceneObject& save = SceneObject::Create("SaveService");
    save.AddComponent<SaveService>();
    locator.RegisterService<ISaveService>(save.AddComponent<SaveServiceRegistration>());
    SceneObject& inventory = SceneObject::Create("InventoryService");
    inventory.AddComponent<InventoryService>();
    locator.RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    m_log = &SceneObject::Create("Log").AddComponent<InventoryLog>();
    EventBus::instance().AddListener(*m_log, &InventoryLog::OnInventory);
  }

  IInventoryService& Inventory() {
    IInventoryService* found = ServiceLocator::Get()->GetService<IInventoryService>().Get();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  HealthController& AddHero(float health, float max) {
    SceneObject& hero = SceneObject::Create("Quib");
    hero.AddComponent<HeroStub>();
    HealthController& controller = hero.AddComponent<HealthController>();
    controller.Init(max);
    controller.SetCurrentHealth(health);
    return controller;
  }

  InventoryLog* m_log = nullptr;
};

TEST_F(InventoryAndSaveTest, ANewSaveFoundThroughItsContractHoldsTheFirstForm) {
  ISaveService* save = ServiceLocator::Get()->GetService<ISaveService>().Get();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->quibData().level, 1);
  EXPECT_EQ(save->quibData().maxLevel, 1);
  EXPECT_TRUE(save->levelData().currentLevelId.empty()) << "no level chosen yet";
  save->quibData().level = 2;
  EXPECT_EQ(ServiceLocator::Get()->GetService<ISaveService>()->quibData().level, 2) << "one record, kept in memory";
}

TEST_F(InventoryAndSaveTest, CountsChangeOnlyByWholeItemsAndEveryChangeIsAnnounced) {
  IInventoryService& items = Inventory();
  struct Step {
    const char* name;
    enum { Add1, Add, Remove } op;
    const char* id;
    int quantity;
    bool purchased;
    bool removed;   // RemoveItem's answer
    int after;
    std::vector<std::string> events;
  };
  const Step steps[] = {
      {"one coin", Step::Add1, "coin", 1, false, false, 1, {"coin 0->1"}},
      {"ten more coins", Step::Add, "coin", 10, false, false, 11, {"coin 1->11"}},
      {"a bought potion", Step::Add, "AutoPotion", 2, true, false, 2, {"AutoPotion 0->2 bought"}},
      {"remove some coins", Step::Remove, "coin", 5, false, true, 6, {"coin 11->6"}},
      {"remove more than held", Step::Remove, "coin", 7, false, false, 6, {}},
      {"remove what was never held", Step::Remove, "Bat", 1, false, false, 0, {}},
      {"remove all", Step::Remove, "coin", 6, false, true, 0, {"coin 6->0"}},
      {"add nothing", Step::Add, "coin", 0, false, false, 0, {}},
      {"add a negative count", Step::Add, "coin", -3, false, false, 0, {}},
      {"an empty id", Step::Add1, "", 1, false, false, 0, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    m_log->lines.clear();
    switch (s.op) {
      case Step::Add1: items.AddItem(s.id); break;
      case Step::Add: items.AddItem(s.id, s.quantity, s.purchased); break;
      case Step::Remove: EXPECT_EQ(items.RemoveItem(s.id, s.quantity), s.removed); break;
    }
    EXPECT_EQ(items.GetQuantity(s.id), s.after);
    EXPECT_EQ(m_log->lines, s.events);
  }
  EXPECT_EQ(items.GetQuantity("heartPiece"), 0);
}

TEST_F(InventoryAndSaveTest, TheHealingPotionHealsToFullOrIsKept) {
  struct Case {
    const char* name;
    bool hero;
    float health;
    int potions;
    bool used;
    float healthAfter;
  };
  const Case cases[] = {
      {"hurt", true, 1.0f, 2, true, 5.0f},
      {"nearly full", true, 4.5f, 1, true, 5.0f},
      {"at full health", true, 5.0f, 1, false, 5.0f},
      {"none held", true, 1.0f, 0, false, 1.0f},
      {"no hero", false, 1.0f, 1, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IInventoryService& items = Inventory();
    items.RemoveItem("AutoPotion", items.GetQuantity("AutoPotion"));
    if (c.potions > 0) items.AddItem("AutoPotion", c.potions, false);
    HealthController* health = c.hero ? &AddHero(c.health, 5.0f) : nullptr;
    m_log->lines.clear();

    const std::string error = items.UseItem("AutoPotion");
    EXPECT_EQ(error.empty(), c.used) << error;
    EXPECT_EQ(items.GetQuantity("AutoPotion"), c.used ? c.potions - 1 : c.potions);
    EXPECT_EQ(m_log->lines.size(), c.used ? 1u : 0u);
    if (health != nullptr) {
      EXPECT_FLOAT_EQ(health->currentHealth(), c.healthAfter);
      engine::DestroyNow(health->Object());
    }
  }
}

TEST_F(InventoryAndSaveTest, OtherItemsCannotBeUsed) {
  IInventoryService& items = Inventory();
  items.AddItem("coin");
  AddHero(1.0f, 5.0f);
  for (const char* id : {"coin", "Bat", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(items.UseItem(id).empty());
  }
  EXPECT_EQ(items.GetQuantity("coin"), 1);
}

/// The hero's side of a heart piece: one more point of maximum health for each piece announced.
struct HeartListener final : engine::Component {
  void OnInventory(const InventoryEvent& e) {
    if (e.itemId() != ItemIds::HEART_PIECE) return;
    HealthController* health = GetComponent<HealthController>();
    health->SetMaxHealth(health->maxHealth() + float(e.newQuantity() - e.oldQuantity()));
  }
};

/// The same services in a boot scene that also holds the level table: the inventory initialised as the
/// loader does it, so it knows the save service.
class InventoryInTheGameTest : public InventoryAndSaveTest {
protected:
  InventoryInTheGameTest() {
    ServiceLocator& locator = *ServiceLocator::Get();
    m_data = &test::AddTownAndForestLevels(locator);
    dynamic_cast<InventoryService&>(Inventory()).InitService(locator);
  }

  ISaveService& Save() { return *ServiceLocator::Get()->GetService<ISaveService>().Get(); }

  GameDataService* m_data = nullptr;
};

TEST_F(InventoryInTheGameTest, TheHealingPotionIsRefusedAndKeptInATownLevel) {
  struct Case {
    const char* name;
    const char* levelId;
    float health;
    bool tableGone;   // the boot scene set no level table
    bool used;
    const char* error;   // localisation key of the refusal, or ""
  };
  const Case cases[] = {
      {"in town", "Town", 1.0f, false, false, "ItemShopUnusableInTown"},
      {"in town at full health", "Town", 5.0f, false, false, "ItemShopUnusableInTown"},
      {"in a forest level", "Forest 1-1", 1.0f, false, true, ""},
      {"in a forest level at full health", "Forest 1-1", 5.0f, false, false, "ItemShopFullHealth"},
      {"no level chosen", "", 1.0f, false, true, ""},
      {"a level the table does not list", "Swamp 2-1", 1.0f, false, true, ""},
      {"no level table", "Town", 1.0f, true, true, ""},
  };
  GameDataService& data = *m_data;
  const engine::AssetRef<LevelDatabase> table = data.m_levelDatabase;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IInventoryService& items = Inventory();
    items.RemoveItem(ItemIds::AUTO_POTION, items.GetQuantity(ItemIds::AUTO_POTION));
    items.AddItem(ItemIds::AUTO_POTION, 2, false);
    ASSERT_EQ(items.GetQuantity(ItemIds::AUTO_POTION), 2);
    Save().levelData().currentLevelId = c.levelId;
    data.m_levelDatabase = c.tableGone ? engine::AssetRef<LevelDatabase>() : table;
    HealthController& health = AddHero(c.health, 5.0f);

    const std::string error = items.UseItem(ItemIds::AUTO_POTION);
    if (c.used) {
      EXPECT_EQ(error, "");
      EXPECT_FLOAT_EQ(health.currentHealth(), 5.0f);
    } else {
      EXPECT_EQ(error, engine::ui::Strings::Get(c.error));
      EXPECT_NE(error, c.error) << "the player reads the text, not its key";
      EXPECT_FLOAT_EQ(health.currentHealth(), c.health);
    }
    EXPECT_EQ(items.GetQuantity(ItemIds::AUTO_POTION), c.used ? 1 : 2);
    engine::DestroyNow(health.Object());
  }
}

TEST_F(InventoryInTheGameTest, AHeartContainerBecomesOneHeartPieceAndHealsTheHero) {
  struct Case {
    const char* name;
    std::string_view id;
    int quantity;
    bool hero;
  };
  const Case cases[] = {
      {"the first container", ItemIds::FIRST_HEART_CONTAINER, 1, true},
      {"the second, bought twice over", ItemIds::SECOND_HEART_CONTAINER, 2, true},
      {"the third without a hero", ItemIds::THIRD_HEART_CONTAINER, 1, false},
  };
  IInventoryService& items = Inventory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthController* health = c.hero ? &AddHero(2.0f, 5.0f) : nullptr;
    // The hero's own listener raises his maximum by one for the piece.
    if (health != nullptr) {
      HeartListener& listener = health->Object().AddComponent<HeartListener>();
      EventBus::instance().AddListener(listener, &HeartListener::OnInventory);
    }
    const int pieces = items.GetQuantity(ItemIds::HEART_PIECE);
    m_log->lines.clear();
    engine::test::LogCapture log;

    items.AddItem(c.id, c.quantity, true);
    EXPECT_EQ(items.GetQuantity(ItemIds::HEART_PIECE), pieces + 1) << "one piece whatever the quantity";
    EXPECT_EQ(items.GetQuantity(c.id), 0) << "a container is never held";
    EXPECT_EQ(m_log->lines, (std::vector<std::string>{"heartPiece " + std::to_string(pieces) + "->" +
                                                      std::to_string(pieces + 1)}));
    if (health != nullptr) {
      EXPECT_FLOAT_EQ(health->maxHealth(), 6.0f);
      EXPECT_FLOAT_EQ(health->currentHealth(), 6.0f) << "healed to the new maximum";
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info, {"Quib is getting a heart. Current max health: 5"}));
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info, {"Quib got a heart. Current max health: 6"}));
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info, {"Healed Quib because he got a heart. Current health: 6"}));
      engine::DestroyNow(health->Object());
    }
  }
}

}  // namespace
}  // namespace game
