/*
 * Checks what happens to the item counts of a save slot when items are added, removed, bought,
 * used or priced. The fixture registers an inventory beside the real save service, initialises it
 * and records the inventory events. Tests then act mostly through the contract and compare the
 * answer, the count, the events and the warnings. The counts live in the slot's data and not in
 * the service, so a change to the slot shows at the next query. Potions also need a running level
 * and a hero, which tests add to the scene as objects. A derived fixture adds the level table for
 * the town rule and for heart containers.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/effects/sponge.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/items/consumable.h"
#include "economy/items/inventory_service_model.h"
#include "economy/save/inventory_data.h"
#include "economy/save/save_service.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/services/service_locator.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/level/level_database.h"
#include "world/progress/key_action_data.h"

namespace game {
namespace {

using engine::SceneObject;

/// Records every InventoryEvent as "id old->new" (with " bought" for purchases).
struct InventoryLog final : engine::Component {
  std::vector<std::string> lines;
  void OnInventory(const InventoryEvent& e) {
    // Five coins on an empty slot give "coin 0->5". The suffix follows the event's own purchased
    // flag and not the arguments of AddItem.
    lines.push_back(e.itemId() + " " + std::to_string(e.oldQuantity()) + "->" + std::to_string(e.newQuantity()) +
                    (e.purchased() ? " bought" : ""));
  }
};

/// The hero as the inventory reaches him: the hero contract with health on the same object.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// The boot scene's economy (the shipped item tables, the real save service with no slot file) with the
/// inventory registered and initialised as the loader does it, found by the tests through its contract
/// type only, and the game's localisation table.
class InventoryAndSaveTest : public test::EconomyTest {
protected:
  // The base fixture has already made the locator and the save service. The inventory is
  // registered first and initialised second. The log starts listening last, so it holds nothing
  // from the set-up.
  InventoryAndSaveTest() {
    SceneObject& inventory = SceneObject::Create("InventoryService");
    m_inventory = &inventory.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
    m_log = &SceneObject::Create("Log").AddComponent<InventoryLog>();
    EventBus::instance().AddListener(*m_log, &InventoryLog::OnInventory);
  }

  /// A level is running: the potions may be drunk.
  void StartLevel() { SceneObject::Create("GameplayManager").AddComponent<test::PauseStateStub>(); }

  // The slot's own record, where purchases of heart containers are marked.
  KeyActionData& Keys() { return m_save->keyActionData(); }

  // Looks the service up afresh on every call, through the current locator. A fatal assertion
  // can't be used in a function that returns a value, hence the EXPECT.
  IInventoryService& Inventory() {
    IInventoryService* found = ServiceLocator::Get()->GetService<IInventoryService>().Get();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // Makes a hero with the given health out of the given maximum. Tests that add one hero for each
  // row have to destroy him before the next row.
  HealthController& AddHero(float health, float max) {
    SceneObject& hero = SceneObject::Create("Quib");
    hero.AddComponent<HeroStub>();
    HealthController& controller = hero.AddComponent<HealthController>();
    // The maximum is set first, so that the current health given afterwards is the value that
    // stands.
    controller.Init(max);
    controller.SetCurrentHealth(health);
    return controller;
  }

  // Both point at components owned by their scene objects, and both are set in the constructor.
  InventoryService* m_inventory = nullptr;
  InventoryLog* m_log = nullptr;
};

TEST_F(InventoryAndSaveTest, ANewSaveFoundThroughItsContractHoldsTheFirstForm) {
  ISaveService* save = ServiceLocator::Get()->GetService<ISaveService>().Get();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->quibData().level, 1);
  EXPECT_EQ(save->quibData().maxLevel, 1);
  EXPECT_TRUE(save->levelData().currentLevelId.empty()) << "no level chosen yet";
  // Written through one lookup and read through a second one below, so the 2 comes back only if
  // both reach the same record.
  save->quibData().level = 2;
  EXPECT_EQ(ServiceLocator::Get()->GetService<ISaveService>()->quibData().level, 2) << "one record, kept in memory";
}

TEST_F(InventoryAndSaveTest, CountsChangeOnlyByWholeItemsAndEveryChangeIsAnnounced) {
  IInventoryService& items = Inventory();
  // One step of a sequence on a single slot. Each row starts from the counts that the rows before
  // it left, so rows can't be moved or removed freely.
  struct Step {
    const char* name;
    // Add1 calls AddItem with the id alone, which adds one unit. Add passes a quantity as well.
    enum { Add1, Add, Remove } op;
    const char* id;
    int quantity;
    bool removed;   // RemoveItem's answer
    int after;
    std::vector<std::string> events;
    // Stands last with a default, so that rows without a warning can leave it out.
    bool warned = false;
  };
  // Near this limit an add is cut short and not refused. With most - 1 held, adding 5 raises the
  // count by 1 to most, announces that change and warns.
  constexpr int most = std::numeric_limits<int>::max();
  // The coins run 0, 5, 6, 10, stay at 10 when 11 are to be removed, and then drop to 0. Adding
  // zero or a negative quantity warns, while removing too many is refused quietly.
  const Step steps[] = {
      {"no coins", Step::Add, "coin", 0, false, 0, {}, true},
      {"five coins on a fresh slot", Step::Add, "coin", 5, false, 5, {"coin 0->5"}},
      {"one more coin", Step::Add1, "coin", 1, false, 6, {"coin 5->6"}},
      {"a bought potion is announced as any other", Step::Add, "AutoPotion", 2, false, 2, {"AutoPotion 0->2"}},
      {"four more coins", Step::Add, "coin", 4, false, 10, {"coin 6->10"}},
      {"remove more than held", Step::Remove, "coin", 11, false, 10, {}},
      {"remove what was never held", Step::Remove, "Bat", 1, false, 0, {}},
      {"remove all", Step::Remove, "coin", 10, true, 0, {"coin 10->0"}},
      {"a negative add", Step::Add, "coin", -3, false, 0, {}, true},
      {"a negative remove", Step::Remove, "coin", -3, false, 0, {}, true},
      {"an empty id", Step::Add1, "", 1, false, 0, {}, true},
      {"nearly the most a count holds", Step::Add, "Sponge", most - 1, false, most - 1, {"Sponge 0->" + std::to_string(most - 1)}},
      {"beyond it", Step::Add, "Sponge", 5, false, most, {"Sponge " + std::to_string(most - 1) + "->" + std::to_string(most)}, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Events and warnings are collected afresh for each row, so a row answers only for its own
    // call.
    m_log->lines.clear();
    engine::test::LogCapture log;
    switch (s.op) {
      case Step::Add1: items.AddItem(s.id); break;
      // The third argument is true in every row, yet no expected line ends in " bought": such an
      // add is announced like a plain one.
      case Step::Add: items.AddItem(s.id, s.quantity, true); break;
      case Step::Remove: EXPECT_EQ(items.RemoveItem(s.id, s.quantity), s.removed); break;
    }
    EXPECT_EQ(items.GetQuantity(s.id), s.after);
    EXPECT_EQ(m_log->lines, s.events);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), s.warned ? 1 : 0);
  }
  // Reads the slot's record directly, because GetQuantity answers 0 both for an entry at 0 and for
  // an id with no entry.
  const InventoryData::Quantities& saved = m_save->GetSavedData<InventoryData>()->itemQuantities;
  ASSERT_NE(saved.Find("coin"), nullptr) << "a count that reached 0 keeps its entry";
  EXPECT_EQ(*saved.Find("coin"), 0);
  EXPECT_FALSE(saved.Contains("Bat")) << "a failed removal adds no entry";
}

TEST_F(InventoryAndSaveTest, CountsAreTheSlotsOwnAndNoneAreKeptWithoutASaveService) {
  IInventoryService& items = Inventory();
  items.AddItem("coin", 7, false);
  EXPECT_EQ(*m_save->GetSavedData<InventoryData>()->itemQuantities.Find("coin"), 7);
  // Writes past the service. A count cached in the service would still answer 7.
  m_save->GetSavedData<InventoryData>()->itemQuantities.Set("coin", 3);
  EXPECT_EQ(items.GetQuantity("coin"), 3) << "a change to the slot is seen at once";
  m_save->Clear();
  EXPECT_EQ(items.GetQuantity("coin"), 0) << "a cleared slot is seen at once";
  // A fresh slot comes with the bracelet, so clearing brings back a count of 1 and not 0.
  EXPECT_EQ(items.GetQuantity(ItemIds::MAGNET_BRACELET), 1);

  // Never initialised, so it has no save service to keep counts in.
  InventoryService& orphan = SceneObject::Create("Orphan").AddComponent<InventoryService>();
  m_log->lines.clear();
  engine::test::LogCapture log;
  orphan.AddItem("coin", 2, false);
  EXPECT_FALSE(orphan.RemoveItem("coin", 1));
  EXPECT_EQ(orphan.GetQuantity("coin"), 0);
  EXPECT_EQ(items.GetQuantity("coin"), 0);
  EXPECT_TRUE(m_log->lines.empty()) << "the orphan announced nothing";
  // The add and the removal warn once each. Reading a count without a save service gives 0 and
  // stays silent.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "one warning for each refused change";
}

TEST_F(InventoryAndSaveTest, PotionsHealToFullOrAreKept) {
  struct Case {
    const char* name;
    const char* id;
    bool hero;
    float health;
    int potions;
    // Decides several checks at once: an empty answer, one unit less and one event when true; a
    // text, the same count and no event when false.
    bool used;
    float healthAfter;
    // Left empty when the row does not check the wording. Without a hero, some refusal is expected
    // but its text is left open.
    const char* error = "";   // localisation key of the refusal, when one is expected
  };
  // The maximum is 5 throughout. At 4.5 a potion is still spent for the last half point, while at
  // 5.0 it is refused and kept.
  const Case cases[] = {
      {"hurt", "AutoPotion", true, 1.0f, 2, true, 5.0f},
      {"nearly full", "AutoPotion", true, 4.5f, 1, true, 5.0f},
      {"a health potion at half health", "healthPotion", true, 2.5f, 1, true, 5.0f},
      {"a hyper potion", "HyperPotion", true, 1.0f, 1, true, 5.0f},
      {"at full health", "healthPotion", true, 5.0f, 1, false, 5.0f, "ItemShopFullHealth"},
      {"none held", "healthPotion", true, 1.0f, 0, false, 1.0f, "ItemShopItemNotHeld"},
      {"no hero", "AutoPotion", false, 1.0f, 1, false, 1.0f},
  };
  // One running level serves all rows. Without it the potions would be refused for that reason
  // before health mattered.
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IInventoryService& items = Inventory();
    if (c.potions > 0) items.AddItem(c.id, c.potions, false);
    HealthController* health = c.hero ? &AddHero(c.health, 5.0f) : nullptr;
    m_log->lines.clear();

    const std::string error = items.UseItem(c.id);
    EXPECT_EQ(error.empty(), c.used) << error;
    // Looks at the first character, so an empty key skips the comparison.
    if (*c.error != '\0') {
      EXPECT_EQ(error, engine::ui::Strings::Get(c.error));
    }
    EXPECT_EQ(items.GetQuantity(c.id), c.used ? c.potions - 1 : c.potions);
    EXPECT_EQ(m_log->lines.size(), c.used ? 1u : 0u);
    if (health != nullptr) {
      EXPECT_FLOAT_EQ(health->currentHealth(), c.healthAfter);
      // Removed before the next row, so that no row meets two heroes and the last one meets none.
      engine::DestroyNow(health->Object());
    }
    // Clears what a row leaves behind. The first row holds 2 potions and uses 1; the one left
    // would give the second row 2 where it expects to start with 1.
    if (items.GetQuantity(c.id) > 0) items.RemoveItem(c.id, items.GetQuantity(c.id));
  }
}

TEST_F(InventoryAndSaveTest, WhatIsNoPotionIsNotDrunk) {
  struct Case {
    const char* id;
    std::string error;
    int warnings;
  };
  // An empty answer alone does not prove that something was used. All three rows get one, and yet
  // the counts stay as they were.
  const Case cases[] = {
      {"coin", "", 0},
      {"Bat", "", 1},   // an upgrade is never used: a caller asking is at fault
      {"", "", 0},
  };
  IInventoryService& items = Inventory();
  StartLevel();
  // He is hurt, at 1 of 5, so full health can't be the reason why nothing is used.
  AddHero(1.0f, 5.0f);
  for (const char* id : {"coin", "Bat"}) items.AddItem(id);
  m_log->lines.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine::test::LogCapture log;
    EXPECT_EQ(items.UseItem(c.id), c.error);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    // The two ids added above keep their single unit, and the empty id has a count of 0
    // throughout.
    EXPECT_EQ(items.GetQuantity(c.id), *c.id != '\0' ? 1 : 0) << "nothing is taken";
  }
  EXPECT_TRUE(m_log->lines.empty());
}

TEST_F(InventoryAndSaveTest, SpongesStartOnTheHeroAnywhereAndAnIdWithoutAnEffectIsLoggedAndCountsAsUsed) {
  struct Case {
    const char* id;
    bool hero;
    const char* sponge;   // the sponge on the hero afterwards: "normal", "super" or none
  };
  // The third row uses up a sponge with no hero to put it on. The unit is spent all the same,
  // without a warning or an error text.
  const Case cases[] = {
      {"Sponge", true, "normal"},
      {"SuperSponge", true, "super"},
      {"Sponge", false, ""},
  };
  IInventoryService& items = Inventory();
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.hero ? " with the hero" : " without him"));
    SceneObject* hero = c.hero ? &AddHero(5.0f, 5.0f).Object() : nullptr;
    items.AddItem(c.id);
    // Starts after AddItem, so only warnings from the use itself are counted.
    engine::test::LogCapture log;
    EXPECT_EQ(items.UseItem(c.id), "");
    EXPECT_EQ(items.GetQuantity(c.id), 0) << "one unit spent";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    Sponge* sponge = hero != nullptr ? hero->GetComponentInChildren<Sponge>(true) : nullptr;
    // A sponge must be there exactly when the row names a style. The assertion also guards the
    // reads below.
    ASSERT_EQ(sponge != nullptr, *c.sponge != '\0');
    if (sponge != nullptr) {
      EXPECT_TRUE(sponge->active());
      EXPECT_EQ(sponge->superStyle(), std::string(c.sponge) == "super");
    }
    // Searches beyond the hero: without him no sponge may exist anywhere, and with him no second
    // one.
    EXPECT_TRUE(m_engine.Scenes().FindComponents<Sponge>().size() <= (sponge != nullptr ? 1u : 0u));
    // Takes the sponge below him along, so the next row starts with none in the scene.
    if (hero != nullptr) engine::DestroyNow(hero);
  }
  // A heart container is never held (buying one raises the hero's health), so only Use itself meets one.
  engine::test::LogCapture log;
  EXPECT_EQ(Consumable::Use("FirstHeartContainer"), "");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                " Consumable has not implemented using FirstHeartContainer yet."));
}

/// What the escape warp sets going, in order.
struct WarpLog final : engine::Component {
  std::vector<std::string> lines;
  // A checkpoint without an id is logged with an empty one, so the line is still there to be
  // compared.
  void OnCheckpoint(const CheckpointReachedEvent& e) { lines.push_back("checkpoint " + e.checkpointId().value_or("")); }
  void OnInventory(const InventoryEvent& e) {
    lines.push_back(e.itemId() + " " + std::to_string(e.oldQuantity()) + "->" + std::to_string(e.newQuantity()));
  }
  void OnGui(const GuiEvent& e) {
    // Closing a menu gives a line such as "gui InventoryMenuTemplate close scrim". Other commands
    // are all written as "other".
    lines.push_back("gui " + e.name() + (e.command() == GuiEvent::Command::CLOSE ? " close" : " other") +
                    (e.showScrim() ? " scrim" : ""));
  }
};

TEST_F(InventoryAndSaveTest, TheEscapeWarpIsSpentOnceAndBeforeTheSlotIsSaved) {
  IInventoryService& items = Inventory();
  StartLevel();
  // Two are held, so that spending one twice would show as 0. They are added before the listeners,
  // which keeps this change out of the log.
  items.AddItem("EscapeWarp", 2, false);
  WarpLog& log = SceneObject::Create("WarpLog").AddComponent<WarpLog>();
  EventBus::instance().AddListener(log, &WarpLog::OnCheckpoint);
  EventBus::instance().AddListener(log, &WarpLog::OnInventory);
  EventBus::instance().AddListener(log, &WarpLog::OnGui);
  engine::test::LogCapture capture;

  EXPECT_EQ(items.UseItem("EscapeWarp"), "");
  // The order is the point of this check: the checkpoint is announced, then the unit is taken,
  // then the menu closes behind the scrim.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"checkpoint EscapeWarp", "EscapeWarp 2->1",
                                                 "gui InventoryMenuTemplate close scrim"}));
  EXPECT_EQ(items.GetQuantity("EscapeWarp"), 1) << "one unit, not two";
  // Searches the text of the written slot. A slot saved before the unit was spent would hold a 2
  // here.
  EXPECT_NE(ReadSlot(0).find("\"EscapeWarp\":1"), std::string::npos) << "the slot saved after the unit was spent";
  EXPECT_TRUE(capture.HasContaining(engine::LogLevel::Warning, "no level statistics"));
}

TEST_F(InventoryAndSaveTest, TheShopAndTheMenusReadTheSlotThroughTheService) {
  struct Shop {
    const char* name;
    std::vector<std::string_view> bought;
    std::vector<std::string> containers;   // the heart containers the shop offers
  };
  // The three containers are offered one at a time and in order. Each appears when the one before
  // it is marked as bought, and after the third none is left.
  const Shop shops[] = {
      {"none bought", {}, {"FirstHeartContainer"}},
      {"the first bought", {ItemIds::FIRST_HEART_CONTAINER}, {"SecondHeartContainer"}},
      {"two bought", {ItemIds::FIRST_HEART_CONTAINER, ItemIds::SECOND_HEART_CONTAINER}, {"ThirdHeartContainer"}},
      {"all three bought",
       {ItemIds::FIRST_HEART_CONTAINER, ItemIds::SECOND_HEART_CONTAINER, ItemIds::THIRD_HEART_CONTAINER},
       {}},
  };
  for (const Shop& shop : shops) {
    SCOPED_TRACE(shop.name);
    // Purchase marks are kept in the slot's keys, so those of the previous row have to be cleared
    // first.
    Keys().SetSavedKeys({});
    for (std::string_view id : shop.bought) Consumable::MarkAsPurchased(id);
    std::vector<std::string> offered = Consumable::AvailableConsumableIds();
    std::vector<std::string> containers;
    // The test is called once for each element and sorts as it goes: containers move to their own
    // list, and the ids that remain are compared separately.
    std::erase_if(offered, [&](const std::string& id) {
      if (!ItemIds::IsHeartContainer(id)) return false;
      containers.push_back(id);
      return true;
    });
    EXPECT_EQ(containers, shop.containers);
    EXPECT_EQ(offered, (std::vector<std::string>{"healthPotion", "HyperPotion", "AutoPotion", "Sponge", "SuperSponge",
                                                 "EscapeWarp", "VillagerDetector", "TreasureDetector", "BitForce",
                                                 "FireOrbs"}))
        << "the other consumables always stay, in table order";
  }

  // Counted on a slot without consumables, so this is the full number.
  EXPECT_EQ(m_inventory->availableConsumableSlots(), 3);
  m_inventory->AddItem("coin", 40, false);
  m_inventory->AddItem("Sponge", 2, false);
  m_inventory->AddItem("Midas", 1, false);
  m_inventory->AddItem("FireOrbs", 1, false);
  // Each unit takes a slot, not each id: 3 - 2 sponges - 1 set of orbs = 0.
  EXPECT_EQ(m_inventory->availableConsumableSlots(), 0) << "upgrades and coins take no slot";
  m_inventory->AddItem("healthPotion", 1, false);
  // One unit more takes the number below zero. It is not held at 0, and the add is not refused.
  EXPECT_EQ(m_inventory->availableConsumableSlots(), -1);
  // The ids come back in the order in which they were added, without the coins and the upgrade.
  EXPECT_EQ(m_inventory->GetConsumableQuantities().Keys(),
            (std::vector<std::string>{"Sponge", "FireOrbs", "healthPotion"}));
  // The bracelet was not added here. It comes with the slot and therefore stands first.
  EXPECT_EQ(m_inventory->GetUpgrades(), (std::vector<std::string>{"MagnetBracelet", "Midas"}));
  // Midas, added above, is missing from the list. On a fresh slot it would come first.
  EXPECT_EQ(m_inventory->GetUnpurchasedUpgrades(),
            (std::vector<std::string>{"Cerberus", "WindSaber", "SpeedGloves", "Bat", "PowerRing", "HeavyGloves"}));
}

TEST_F(InventoryAndSaveTest, UpgradesNotOwnedOnAFreshSlotAreAllButTheMagnetBracelet) {
  // The order of the seven ids is compared too, not just which ones are there.
  EXPECT_EQ(Inventory().GetUnpurchasedUpgrades(), (std::vector<std::string>{"Midas", "Cerberus", "WindSaber",
                                                                            "SpeedGloves", "Bat", "PowerRing",
                                                                            "HeavyGloves"}));
}

TEST_F(InventoryAndSaveTest, ItemTextsAndPricesHaveNeutralAnswersForWhatTheTablesLack) {
  // Never initialised, so it has no item database to ask.
  InventoryService& bare = SceneObject::Create("NoTables").AddComponent<InventoryService>();
  struct Case {
    const char* name;
    InventoryService* service;
    const char* id;
    // An id that the tables lack costs -1, so a caller can tell it from something free. The empty
    // id, or a service without tables, gives 0.
    std::int32_t price;
    std::string itemName;      // "" to skip
    std::string description;   // "" to skip
  };
  const Case cases[] = {
      {"a potion", m_inventory, "healthPotion", 20, engine::ui::Strings::Get("healthPotionName"),
       engine::ui::Strings::Get("healthPotionDescription")},
      {"an id in no table", m_inventory, "Nothing", -1, "", "Item is missing a description."},
      {"the empty id", m_inventory, "", 0, "", "Item is missing a description."},
      {"without the tables", &bare, "healthPotion", 0, "The Unknown", "Item is missing a description."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.service->GetPrice(c.id), c.price);
    // The price check above runs for every row; the name is compared only where the row gives one.
    if (!c.itemName.empty()) {
      EXPECT_EQ(c.service->GetName(c.id), c.itemName);
    }
    EXPECT_EQ(c.service->GetDescription(c.id), c.description);
  }
  // Without tables there are no upgrades to name, so the list is empty.
  EXPECT_TRUE(bare.GetUnpurchasedUpgrades().empty());
}

TEST_F(InventoryAndSaveTest, ItemsFindTheInventoryWithOrWithoutALocator) {
  EXPECT_EQ(Item::inventory(), m_inventory);
  // A model made with no arguments finds the same inventory by itself.
  EXPECT_EQ(InventoryServiceModel().inventory.Get(), m_inventory);
  // The cast hands over the component and not its object. From here on there is no locator to ask.
  engine::DestroyNow(static_cast<engine::Component*>(m_locator));
  engine::test::LogCapture log;
  EXPECT_EQ(Item::inventory(), m_inventory) << "found in the scene instead";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Could not find ServiceLocator. Using slow Find method instead."));
}

/// The hero's side of a heart piece: one more point of maximum health for each piece announced.
struct HeartListener final : engine::Component {
  void OnInventory(const InventoryEvent& e) {
    // The listener hears changes to every item, and only heart pieces concern the hero's health.
    if (e.itemId() != ItemIds::HEART_PIECE) return;
    HealthController* health = GetComponent<HealthController>();
    // Adds the difference and not a fixed point: 0->1 raises the maximum by 1, and 0->2 would
    // raise it by 2.
    health->SetMaxHealth(health->maxHealth() + float(e.newQuantity() - e.oldQuantity()));
  }
};

/// The same services in a boot scene that also holds the level table: the inventory initialised as the
/// loader does it, so it knows the save service.
class InventoryInTheGameTest : public InventoryAndSaveTest {
protected:
  // The base constructor has already initialised the inventory once. It is initialised again after
  // the level data is registered, so its lookups run with the complete set of services.
  InventoryInTheGameTest() {
    ServiceLocator& locator = *ServiceLocator::Get();
    m_data = &test::AddTownAndForestLevels(locator);
    // A cast to a reference throws when the type does not match, so a wrong service under the
    // contract ends the set-up here.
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
    // Stands last with a default, since only one row sets it.
    bool noLevelRunning = false;
  };
  // The town rule is checked before health, so a healthy hero in town gets the town text. An
  // unknown level, an empty id or no table counts as outside the town. With no level running the
  // potion is refused even for a forest id, with the same town text.
  const Case cases[] = {
      {"in town", "Town", 1.0f, false, false, "ItemShopUnusableInTown"},
      {"in town at full health", "Town", 5.0f, false, false, "ItemShopUnusableInTown"},
      {"in a forest level", "Forest 1-1", 1.0f, false, true, ""},
      {"in a forest level at full health", "Forest 1-1", 5.0f, false, false, "ItemShopFullHealth"},
      {"no level chosen", "", 1.0f, false, true, ""},
      {"a level the table does not list", "Swamp 2-1", 1.0f, false, true, ""},
      {"no level table", "Town", 1.0f, true, true, ""},
      {"no level running", "Forest 1-1", 1.0f, false, false, "ItemShopUnusableInTown", true},
  };
  GameDataService& data = *m_data;
  // Kept so that each row can put the table back after a row that runs without it.
  const engine::AssetRef<LevelDatabase> table = data.m_levelDatabase;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* running = nullptr;
    if (!c.noLevelRunning) running = &SceneObject::Create("GameplayManager");
    if (running != nullptr) running->AddComponent<test::PauseStateStub>();
    IInventoryService& items = Inventory();
    // Brings the count to exactly 2 whatever the previous row left: 1 after a use, 2 after a
    // refusal.
    items.RemoveItem(ItemIds::AUTO_POTION, items.GetQuantity(ItemIds::AUTO_POTION));
    items.AddItem(ItemIds::AUTO_POTION, 2, false);
    ASSERT_EQ(items.GetQuantity(ItemIds::AUTO_POTION), 2);
    // Written straight into the slot's record, which is where the level is read from when the
    // potion is used.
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
    // Both objects go after each row, so that the last row really runs without a level.
    if (running != nullptr) engine::DestroyNow(*running);
  }
}

TEST_F(InventoryInTheGameTest, AHeartContainerBecomesOneHeartPieceAndHealsTheHero) {
  struct Case {
    const char* name;
    std::string_view id;
    int quantity;
    bool hero;
  };
  // The second row buys two at once to show that the quantity does not matter. The third leaves
  // out the hero, and the piece has to be counted all the same.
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
      // Put on the hero's own object, because it looks for the health controller there.
      HeartListener& listener = health->Object().AddComponent<HeartListener>();
      EventBus::instance().AddListener(listener, &HeartListener::OnInventory);
    }
    // Each row leaves a piece behind, so the checks count from here and not from 0.
    const int pieces = items.GetQuantity(ItemIds::HEART_PIECE);
    m_log->lines.clear();
    engine::test::LogCapture log;

    items.AddItem(c.id, c.quantity, true);
    EXPECT_EQ(items.GetQuantity(ItemIds::HEART_PIECE), pieces + 1) << "one piece whatever the quantity";
    // What is stored is the piece. The container itself leaves only its purchase mark, checked
    // next, which is also what the shop goes by.
    EXPECT_FALSE(m_save->GetSavedData<InventoryData>()->itemQuantities.Contains(c.id)) << "a container is never held";
    EXPECT_TRUE(Keys().KeyIsSet(c.id)) << "the purchase is marked in the slot";
    EXPECT_TRUE(Consumable::HasBeenPurchased(c.id));
    // A single event, and it names the piece: the container itself is not announced.
    EXPECT_EQ(m_log->lines, (std::vector<std::string>{"heartPiece " + std::to_string(pieces) + "->" +
                                                      std::to_string(pieces + 1)}));
    if (health != nullptr) {
      // 5 + 1 = 6, raised by the listener while the event is handled.
      EXPECT_FLOAT_EQ(health->maxHealth(), 6.0f);
      // The healing has to come after the event. Done before it, the hero would stop at the old
      // maximum of 5.
      EXPECT_FLOAT_EQ(health->currentHealth(), 6.0f) << "healed to the new maximum";
      // The first line is logged before the listener has raised the maximum, the second after it,
      // hence 5 and then 6.
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info, {"Quib is getting a heart. Current max health: 5"}));
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info, {"Quib got a heart. Current max health: 6"}));
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info, {"Healed Quib because he got a heart. Current health: 6"}));
      // His listener goes with him, so the next piece raises only the next hero.
      engine::DestroyNow(health->Object());
    } else {
      EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "Quib")) << "no hero lines without a hero";
    }
  }
}

}  // namespace
}  // namespace game
