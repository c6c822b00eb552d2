/*
 * Extends the economy fixture with real physics, so coins fall, land and touch things. The
 * constructor registers component types, starts the inventory and builds the floor before it loads
 * the coin template; tests then take coins from the pool through one helper and add further boxes
 * with another. The floor's height and the coin's radius are shared, so expected resting positions
 * come from the same numbers as the room.
 */
#pragma once

// A room for coins: the economy's services, a running gameplay pause state, the shipped coin of 1 and a
// thin static floor on the terrain layer with its top at y 0.

#include <string>

#include "core/base/pool/template_pool.h"
#include "core/base/register_core_base_types.h"
#include "core/contracts/i_quib.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/loot/pixel_loot.h"
#include "economy/register_economy_types.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/physics/rigidbody.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game::test {

using engine::SceneObject;

// Marks an object as the hero through the interface and gives that object's own transform.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

class CoinWorldTest : public EconomyTest {
protected:
  static constexpr float FLOOR_TOP = 0.0f;
  // Kept thin on purpose: a coin moving 2.4 units in a physics step can pass it without ever
  // overlapping it at the end of a step.
  static constexpr float FLOOR_THICKNESS = 0.05f;

  CoinWorldTest() {
    m_engine.Service<engine::Random>().SetSeed(5);
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterAudioTypes(registry);
    RegisterCoreBaseTypes(registry);
    RegisterEconomyTypes(registry);
    SceneObject::Create("GameplayManager").AddComponent<PauseStateStub>();
    SceneObject& inventory = SceneObject::Create("InventoryService");
    m_inventory = &inventory.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
    // The box is placed by its centre, half a thickness below the top: 0 - 0.05 / 2 = -0.025.
    m_floor = &Box("Floor", {0.0f, FLOOR_TOP - FLOOR_THICKNESS / 2.0f, 0.0f}, {20.0f, FLOOR_THICKNESS, 1.0f});
    // Loaded last, because the component types the file names have to be in the registry before it
    // is read.
    m_template = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/loot/coin_1.json");
  }

  SceneObject& Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    SceneObject& box = SceneObject::Create(name);
    // Every box is on the terrain layer, so platforms made by the tests count as ground just as
    // the floor does.
    box.SetLayer(10);
    box.GetTransform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>().SetSize(size);
    return box;
  }

  /// A coin out of the pool at `at`, thrown with `velocity` instead of its random burst.
  PixelLoot& Coin(engine::Vec3 at, engine::Vec3 velocity) {
    // The template's own component is the pool key; the pool hands back a piece of the same type,
    // which is what makes the static cast below valid.
    auto* key = m_template->Root()->GetComponent<PixelLoot>();
    EXPECT_NE(key, nullptr) << "the shipped coin loads";
    auto& coin = static_cast<PixelLoot&>(*TemplatePool::Get(key, at));
    coin.ReadyForTheWorld();
    // Set after the coin is readied, since readying gives it the random burst that this velocity
    // has to replace.
    coin.Object().GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
    return coin;
  }

  static engine::Rigidbody& Body(PixelLoot& coin) { return *coin.Object().GetComponent<engine::Rigidbody>(); }
  // Must agree with the shipped coin's collider, as resting heights are computed from it.
  static float Radius() { return 0.25f; }
  void StepGameSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  engine::test::LogCapture m_log;
  InventoryService* m_inventory = nullptr;
  SceneObject* m_floor = nullptr;
  engine::AssetRef<engine::TemplateAsset> m_template;
};

}  // namespace game::test
