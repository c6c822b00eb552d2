#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/inventory_service.h"
#include "economy/inventory_service_registration.h"
#include "economy/save_service.h"
#include "economy/save_service_registration.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"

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
/// the tests through their contract types only.
class InventoryAndSaveTest : public engine::test::EngineTest {
protected:
  InventoryAndSaveTest() {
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

}  // namespace
}  // namespace game
