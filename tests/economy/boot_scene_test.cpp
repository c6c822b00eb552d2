// The boot scene's services read from a scene file, the way the game starts: every registration found by
// name with its group, loaded by the scene's loader, and kept with the locator across the next scene load.
#include <string>

#include <gtest/gtest.h>

#include "core/base/fixed_update_service.h"
#include "core/base/game_time.h"
#include "core/base/i_history_service.h"
#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/register_core_base_types.h"
#include "economy/items/inventory_service.h"
#include "economy/items/item_database.h"
#include "economy/register_economy_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/register_framework_types.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/game_data_service.h"
#include "world/register_world_types.h"

namespace game {
namespace {

using engine::LogLevel;

// Each test gets an engine whose content root is the fixture folder and whose registry knows the
// component types before a scene file names them. The constructor stops short of loading a scene,
// so the test controls when services appear.
class BootSceneTest : public engine::test::EngineTest {
protected:
  BootSceneTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    RegisterFrameworkTypes(registry);
    // The locator and the loader, for as long as the framework's list does not carry them.
    if (registry.FindComponent("ServiceLocator") == nullptr) registry.AddComponent<ServiceLocator>("ServiceLocator");
    // Guarded like the locator above: the loader is added only when its name is still unknown, so
    // the name is not registered twice if the framework's list comes to include it.
    if (registry.FindComponent("PixelServiceLoader") == nullptr)
      registry.AddComponent<PixelServiceLoader>("PixelServiceLoader");
    RegisterCoreBaseTypes(registry);
    RegisterWorldTypes(registry);
    RegisterEconomyTypes(registry);
    // Both scenes the test asks for by name are listed here, in the order it visits them.
    m_engine.Scenes().SetBuildList({"boot", "gameplay"});
  }
};

TEST_F(BootSceneTest, TheBootScenesServicesLoadInGroupOrderAndOutliveTheScene) {
  // The capture starts before the load, so messages from waking the scene count towards the zero
  // checks below as well as those from the loader.
  engine::test::LogCapture logs;
  ASSERT_TRUE(m_engine.Scenes().LoadScene("boot"));
  Step(2);
  auto* loader = m_engine.Scenes().FindComponent<PixelServiceLoader>();
  ASSERT_NE(loader, nullptr);
  loader->LoadServices(false);
  EXPECT_TRUE(loader->ServicesLoaded());
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0) << "the inventory, initialised last, found both of its peers";
  EXPECT_EQ(logs.Count(LogLevel::Error), 0) << (logs.Entries().empty() ? "" : logs.Entries().front().text);

  ServiceLocator* locator = ServiceLocator::Get();
  ASSERT_NE(locator, nullptr);
  // The registration reports its own group here rather than the number in the scene file, unlike
  // the four services further down. The inventory's 5000 is the highest group checked, which is
  // why it can expect its peers to be ready.
  EXPECT_EQ(locator->FindRegistration(typeid(ItemDatabase))->RegistrationGroup(), -1) << "the scene said 7";
  EXPECT_EQ(locator->FindRegistration(typeid(IInventoryService))->RegistrationGroup(), 5000);
  // The others keep the scene's group.
  EXPECT_EQ(locator->FindRegistration(typeid(ISaveService))->RegistrationGroup(), 2);
  EXPECT_EQ(locator->FindRegistration(typeid(IHistoryService))->RegistrationGroup(), 3);
  EXPECT_EQ(locator->FindRegistration(typeid(GameDataService))->RegistrationGroup(), 1);
  EXPECT_EQ(locator->FindRegistration(typeid(FixedUpdateService))->RegistrationGroup(), 4);

  ASSERT_TRUE(GameTime::instance());
  EXPECT_TRUE(GameTime::instance()->ignorePause());

  // The counter is static and does not restart with a scene, so its value is taken before the load
  // and only the difference is compared at the end.
  const int steps = GameTime::fixedFrameCount();
  ASSERT_TRUE(m_engine.Scenes().LoadScene("gameplay"));
  // Frames of 0.02 s match the physics step, so three frames add exactly three fixed frames. The
  // default frame of a sixtieth would not give one step per frame.
  Step(3, 0.02);
  EXPECT_EQ(m_engine.Scenes().ActiveScene().Name(), "gameplay");
  const ServiceRef<IInventoryService> inventory = locator->GetService<IInventoryService>();
  ASSERT_TRUE(inventory);
  // The interface does not offer the peers, so the test looks at the concrete class to see that
  // both references still hold after the boot scene has gone.
  const auto* concrete = dynamic_cast<const InventoryService*>(inventory.Get());
  ASSERT_NE(concrete, nullptr);
  EXPECT_TRUE(concrete->saveService());
  EXPECT_TRUE(concrete->itemDatabase());
  EXPECT_TRUE(locator->GetService<ISaveService>());
  EXPECT_TRUE(locator->GetService<IHistoryService>());
  EXPECT_TRUE(locator->GetService<ItemDatabase>());
  EXPECT_TRUE(locator->GetService<GameDataService>());
  // Exactly one listener means the scene change neither dropped the subscription nor left a second
  // one behind.
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), 1u);
  EXPECT_EQ(GameTime::fixedFrameCount(), steps + 3) << "the phases run on in the next scene";
}

}  // namespace
}  // namespace game
