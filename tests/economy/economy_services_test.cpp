/*
 * Checks that the save, history, inventory and item table services register, start and find one
 * another as a boot scene needs. The fixture puts each service on an object of its own together
 * with its registration. Tests then hand the registrations to a loader, or register them on a
 * locator by hand. The outcome is read back through the locator, the captured log and the listener
 * counts of the shared event bus. A locator has to exist before a service is registered or
 * initialised, because that is where peers are looked up.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/i_history_service.h"
#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "economy/stats/history_service.h"
#include "economy/stats/history_service_registration.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/items/item_database.h"
#include "economy/items/item_database_registration.h"
#include "economy/save/save_service.h"
#include "economy/save/save_service_registration.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

// Both texts are compared whole with the captured warnings, so a change of wording in the service
// has to be repeated here.
constexpr const char* NO_SAVE = "InventoryService is unable to find the SaveService.";
constexpr const char* NO_ITEMS = "InventoryService is unable to find the ItemDatabase.";

/// A boot scene's services: a locator and one object per service, each with its registration, made asleep
/// so that the scene's group is set before the registrations wake, as a scene file does.
class EconomyServicesTest : public engine::test::EngineTest {
protected:
  ServiceLocator& AddLocator() { return SceneObject::Create("ServiceLocator").AddComponent<ServiceLocator>(); }

  /// An item table as the boot scene would name it.
  static engine::AssetRef<engine::TextAsset> Table(const char* text) {
    auto asset = std::make_shared<engine::TextAsset>(text);
    // The tables made here share this one path, so only the field an asset is put in tells them
    // apart.
    asset->SetPath("resources/Items/table.json");
    return engine::AssetRef<engine::TextAsset>(asset);
  }

  // The service is added before its registration, so both are on the object when WakeTree runs.
  // The registration is returned and not the service: tests reach the service through the
  // registration's object.
  template <class Service, class Registration>
  Registration& AddService(const std::string& name, int sceneGroup = 0) {
    SceneObject& o = m_engine.CreateObjectAsleep(name);
    o.AddComponent<Service>();
    Registration& registration = o.AddComponent<Registration>();
    registration.SetRegistrationGroup(sceneGroup);
    m_engine.WakeTree(o);
    return registration;
  }
};

TEST_F(EconomyServicesTest, RegistrationGroupsPutTheItemDatabaseFirstAndTheInventoryLast) {
  // Every registration is set to group 7 in the scene.
  struct Case {
    const char* name;
    // Held by reference, so the group is read in the loop below, after all four objects have
    // woken.
    const MBServiceRegistration& registration;
    int expected;
  };
  // The 7 stands for save and history, while the other two replace it with a group of their own.
  // In ascending order that gives -1, 7, 7, 5000.
  const Case cases[] = {
      {"item database", AddService<ItemDatabase, ItemDatabaseRegistration>("Items", 7), -1},
      {"inventory", AddService<InventoryService, InventoryServiceRegistration>("Inventory", 7), 5000},
      {"save", AddService<SaveService, SaveServiceRegistration>("Save", 7), 7},
      {"history", AddService<HistoryService, HistoryServiceRegistration>("History", 7), 7},
  };
  for (const Case& c : cases) EXPECT_EQ(c.registration.RegistrationGroup(), c.expected) << c.name;
}

TEST_F(EconomyServicesTest, TheLoaderInitialisesTheInventoryAfterThePeersItLooksUp) {
  ServiceLocator& locator = AddLocator();
  // Scene order puts the inventory first; its group moves it behind the others.
  auto& inventory = AddService<InventoryService, InventoryServiceRegistration>("Inventory");
  auto& items = AddService<ItemDatabase, ItemDatabaseRegistration>("Items");
  ItemDatabase& tables = *items.Object().GetComponent<ItemDatabase>();
  // The tables are filled before loading, since the loader's run below must not log a single
  // warning.
  tables.m_consumableJson = Table(R"({"AutoPotion": {"coinCost": 60}})");
  tables.m_currencyJson = Table(R"({"coin": {"coinCost": 1}, "heartPiece": {"coinCost": 0}})");
  tables.m_permaUpgradesJson = Table(R"({"MagnetBracelet": {"coinCost": 200}})");
  auto& save = AddService<SaveService, SaveServiceRegistration>("Save");
  auto& history = AddService<HistoryService, HistoryServiceRegistration>("History");
  ServiceLoader& loader = SceneObject::Create("Loader").AddComponent<PixelServiceLoader>();
  // The inventory is listed first on purpose, so that plain list order would start it before its
  // peers. Save and history keep the default group 0, between the other two.
  for (MBServiceRegistration* r : std::vector<MBServiceRegistration*>{&inventory, &items, &save, &history})
    loader.engineConfiguredServices().emplace_back(r);

  // The inventory warns about each peer it can't find, so a count of zero shows that both were
  // registered by the time it was initialised.
  engine::test::LogCapture logs;
  loader.LoadServices(false);
  EXPECT_TRUE(loader.ServicesLoaded());
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);

  const ServiceRef<IInventoryService> found = locator.GetService<IInventoryService>();
  ASSERT_TRUE(found);
  // The locator hands out the contract, and the cast is needed to read which peers the concrete
  // service has stored.
  const auto* service = dynamic_cast<const InventoryService*>(found.Get());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->saveService().Get(), save.Object().GetComponent<ISaveService>());
  EXPECT_EQ(service->itemDatabase().Get(), items.Object().GetComponent<ItemDatabase>());
  // The one listener is the history service's, added when it is initialised.
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), 1u);

  Step(10);
  loader.LoadServices(false);
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), 1u) << "a loaded loader does nothing";
  loader.LoadServices(true);
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), 1u) << "a reload does not listen twice";
}

TEST_F(EconomyServicesTest, EconomyServicesAreFoundUnderTheirContractTypesOnly) {
  ServiceLocator& locator = AddLocator();
  auto& save = AddService<SaveService, SaveServiceRegistration>("Save");
  auto& inventory = AddService<InventoryService, InventoryServiceRegistration>("Inventory");
  auto& history = AddService<HistoryService, HistoryServiceRegistration>("History");
  auto& items = AddService<ItemDatabase, ItemDatabaseRegistration>("Items");
  // No loader takes part and the order ignores the groups: registering needs nothing but the
  // locator.
  for (MBServiceRegistration* r : std::vector<MBServiceRegistration*>{&save, &inventory, &history, &items})
    r->RegisterService(locator);

  // These compare addresses, so a second instance of the right class would not pass.
  EXPECT_EQ(locator.GetService<ISaveService>().Get(), save.Object().GetComponent<SaveService>());
  EXPECT_EQ(locator.GetService<IInventoryService>().Get(), inventory.Object().GetComponent<InventoryService>());
  EXPECT_EQ(locator.GetService<IHistoryService>().Get(), history.Object().GetComponent<HistoryService>());
  // Unlike the three above, the item database is registered under its own class.
  EXPECT_EQ(locator.GetService<ItemDatabase>().Get(), items.Object().GetComponent<ItemDatabase>());
  EXPECT_FALSE(locator.GetService<SaveService>()) << "the concrete class is not a registered type";
  EXPECT_FALSE(locator.GetService<InventoryService>());
  EXPECT_FALSE(locator.GetService<HistoryService>());
}

TEST_F(EconomyServicesTest, TheInventoryWarnsAboutEachMissingPeer) {
  struct Case {
    const char* name;
    bool save, items;
    // Listed in the order they are logged. The vectors are compared element by element, so the
    // inventory has to look for the save service before the item database.
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"both present", true, true, {}},
      {"no save service", false, true, {NO_SAVE}},
      {"no item database", true, false, {NO_ITEMS}},
      {"neither", false, false, {NO_SAVE, NO_ITEMS}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceLocator& locator = AddLocator();   // a fresh locator holds only this case's peers
    if (c.save) AddService<SaveService, SaveServiceRegistration>("Save").RegisterService(locator);
    if (c.items) AddService<ItemDatabase, ItemDatabaseRegistration>("Items").RegisterService(locator);
    InventoryService& inventory = SceneObject::Create("Inventory").AddComponent<InventoryService>();

    // Capture begins once the peers are in place, so it holds only what InitService writes.
    engine::test::LogCapture logs;
    inventory.InitService(locator);
    EXPECT_EQ(logs.Texts(LogLevel::Warning), c.warnings);
    EXPECT_EQ(static_cast<bool>(inventory.saveService()), c.save);
    EXPECT_EQ(static_cast<bool>(inventory.itemDatabase()), c.items);
  }
}

TEST_F(EconomyServicesTest, TheHistoryServiceListensToTheHerosDeathOnceAndStopsWhenDestroyed) {
  ServiceLocator& locator = AddLocator();
  HistoryService& history = SceneObject::Create("History").AddComponent<HistoryService>();
  EXPECT_FALSE(EventBus::instance().HasEntry<QuibDeathEvent>());
  history.InitService(locator);
  // The second call matches a reload, which initialises a service again. It must leave the count
  // at 1.
  history.InitService(locator);
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), 1u);
  // Destroys at once, so the check that follows needs no frame in between.
  engine::DestroyNow(history.Object());
  EXPECT_FALSE(EventBus::instance().HasEntry<QuibDeathEvent>()) << "unsubscribed, not merely skipped";
}

}  // namespace
}  // namespace game
