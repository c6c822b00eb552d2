/*
 * Uses four tools through the inventory service in five situations and checks three things
 * together: the error text, the units left, and whether the effect runs on the hero. The fixture
 * registers the engine and game types, adds the levels and brings up a real InventoryService
 * behind its registration. Each run then builds its own level and hero, adds two units, uses one
 * and removes everything again. Spending the unit and starting the effect are separate results, so
 * a tool can be used up without anything starting.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/register_core_base_types.h"
#include "core/contracts/i_quib.h"
#include "core/register_core_types.h"
#include "economy/effects/bit_force.h"
#include "economy/effects/fire_orbs.h"
#include "economy/effects/treasure_detector.h"
#include "economy/effects/villager_detector.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/register_economy_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/strings.h"
#include "framework/services/service_locator.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"

namespace game {
namespace {

using engine::SceneObject;

// The unnamed namespace keeps this type local to its file, so the other economy tests can each
// define a HeroStub of their own without a clash.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// The inventory of a running game over the town and forest levels, and a hero who may carry the
/// shipped item effects the gameplay scene puts under him.
class LevelToolUseTest : public test::EconomyTest {
protected:
  LevelToolUseTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterAudioTypes(registry);
    RegisterCoreBaseTypes(registry);
    // The qualifier is needed: the argument is an engine type, so an unqualified call would also
    // consider engine::RegisterCoreTypes through argument-dependent lookup.
    game::RegisterCoreTypes(registry);
    RegisterEconomyTypes(registry);
    ServiceLocator& locator = *ServiceLocator::Get();
    test::AddTownAndForestLevels(locator);
    SceneObject& inventory = SceneObject::Create("InventoryService");
    auto& service = inventory.AddComponent<InventoryService>();
    locator.RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    // Runs last, once the levels and the registration are in the locator that the service is
    // given.
    service.InitService(locator);
  }

  IInventoryService& Inventory() { return *ServiceLocator::Get()->GetService<IInventoryService>().Get(); }

  // With withItems set, the shipped template is instantiated as a child of the hero, which is
  // where Started looks for the effects. Without it the hero carries only the stub component. A
  // template that yields no object fails the test here.
  SceneObject& Hero(bool withItems) {
    SceneObject& hero = SceneObject::Create("Quib");
    hero.AddComponent<HeroStub>();
    if (withItems) {
      auto items = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib_items.json");
      EXPECT_NE(engine::Instantiate(engine::AssetRef<engine::TemplateAsset>(items), &hero), nullptr);
    }
    return hero;
  }

  /// Whether the item's effect runs on `hero`.
  static bool Started(const std::string& id, SceneObject& hero) {
    // The component alone proves nothing, because the template places it on the hero before any
    // use. The orbs count as running only when exactly five children hang under it; the two
    // detectors are asked for their active flag instead.
    if (id == "FireOrbs") {
      auto* orbs = hero.GetComponentInChildren<FireOrbs>();
      return orbs != nullptr && orbs->GetTransform().ChildCount() == 5;
    }
    if (id == "TreasureDetector") {
      auto* detector = hero.GetComponentInChildren<TreasureDetector>();
      return detector != nullptr && detector->detectorActive();
    }
    if (id == "VillagerDetector") {
      auto* detector = hero.GetComponentInChildren<VillagerDetector>();
      return detector != nullptr && detector->detectorActive();
    }
    // For this tool the component's presence is the sign of a start, as it is expected to be
    // absent from a hero on whom the tool was refused.
    return hero.GetComponentInChildren<BitForce>() != nullptr;
  }

  engine::test::LogCapture m_log;
};

TEST_F(LevelToolUseTest, AToolUsedInALevelSpendsItsUnitAndStartsOnTheHeroAndARefusedOneIsKept) {
  enum class Where { Level, LevelHeroWithoutEffects, LevelNoHero, Town, NoLevelRunning };
  struct Case {
    const char* name;
    Where where;
    bool used;
  };
  // The flag says whether the unit is spent, not whether an effect starts. A level without a hero,
  // or a hero without the effects, still uses up the tool and returns no error; only the town and
  // the lack of a running level refuse it.
  const Case cases[] = {
      {"in a level", Where::Level, true},
      {"on a hero without the effect", Where::LevelHeroWithoutEffects, true},
      {"with no hero", Where::LevelNoHero, true},
      {"in the town", Where::Town, false},
      {"with no level running", Where::NoLevelRunning, false},
  };
  ISaveService& save = *ServiceLocator::Get()->GetService<ISaveService>().Get();
  for (const char* id : {"FireOrbs", "TreasureDetector", "VillagerDetector", "BitForce"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(id) + " " + c.name);
      SceneObject* running = nullptr;
      if (c.where != Where::NoLevelRunning) {
        running = &SceneObject::Create("GameplayManager");
        running->AddComponent<test::PauseStateStub>();
      }
      // With no level running the saved id is still the forest one, so that refusal rests on the
      // missing GameplayManager object alone.
      save.levelData().currentLevelId = c.where == Where::Town ? "Town" : "Forest 1-1";
      SceneObject* hero = c.where == Where::LevelNoHero ? nullptr : &Hero(c.where != Where::LevelHeroWithoutEffects);
      Step();
      IInventoryService& items = Inventory();
      // Two units make both outcomes visible: a use leaves 1, a refusal leaves 2.
      items.AddItem(id, 2, false);

      const std::string error = items.UseItem(id);
      EXPECT_EQ(error.empty(), c.used) << error;
      if (!c.used) {
        EXPECT_EQ(error, engine::ui::Strings::Get("ItemShopUnusableInTown"));
      }
      EXPECT_EQ(items.GetQuantity(id), c.used ? 1 : 2);
      if (hero != nullptr) {
        // The other three effects must already sit under the hero to start. BitForce is expected
        // to start on a bare hero too, so using it is what puts the component there.
        const bool carries = c.where == Where::Level || std::string(id) == "BitForce";
        EXPECT_EQ(Started(id, *hero), c.used && carries);
        engine::DestroyNow(hero);
      }
      // Empties the stack, whether 1 or 2 are left, so that the next run's AddItem brings it to
      // exactly 2.
      items.RemoveItem(id, items.GetQuantity(id));
      if (running != nullptr) engine::DestroyNow(*running);
      Step();
    }
  }
  // The capture spans all twenty runs, so even a use with no hero or no effect to start must not
  // log an error.
  EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
