// The gameplay manager's first frame makes the projectile manager under itself at the origin, sets up the
// loot manager it makes, and goes on without a loot manager when its template is missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app/application.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/contracts/i_loot_manager.h"
#include "world/gameplay_manager.h"

namespace game {
namespace {

using engine::LogLevel;

/// A loot manager that counts its set-ups.
struct CountingLootManager final : engine::Component, ILootManager {
  void Fields(engine::FieldSink&) {}
  void Init() override { ++inits; }
  void GenerateLoot(const std::string&, engine::Vec2) override {}
  int inits = 0;
};

TEST(GameplayManagerTemplatesTest, TheProjectileManagerComesUnderTheManagerAndAMissingLootManagerIsAWarning) {
  engine::test::LogCapture log;
  engine::Engine engine;
  engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
  engine::SceneObject& o = engine::SceneObject::Create("GameplayManager");
  o.SetActive(false);
  o.GetTransform().SetPosition({10, 20, 0});
  GameplayManager& manager = o.AddComponent<GameplayManager>();
  manager.m_projectileManagerTemplate =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/ProjectileManager.json");
  o.SetActive(true);
  engine::test::StepFrames(engine, 1);
  manager.Init();   // a second set-up makes nothing twice
  ASSERT_EQ(o.GetTransform().ChildCount(), 1u);
  engine::SceneObject& projectiles = o.GetTransform().Child(0).Object();
  EXPECT_EQ(projectiles.GetTransform().Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(projectiles.GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} GameplayManager: the loot manager template is missing"));
  EXPECT_EQ(manager.dialogueManager(), nullptr);
}

TEST(GameplayManagerTemplatesTest, TheLootManagerItMakesIsSetUpOnce) {
  engine::Engine engine;
  engine::TypeRegistry registry;
  registry.AddComponent<CountingLootManager>("CountingLootManager");
  engine::TypeRegistry::SetCurrent(&registry);
  engine::SceneObject& holder = engine.CreateObject("Templates");
  holder.SetActive(false);
  engine::SceneObject& root = engine.CreateObjectAsleep("LootManager", &holder);
  root.AddComponent<CountingLootManager>();

  engine::SceneObject& o = engine::SceneObject::Create("GameplayManager");
  o.SetActive(false);
  GameplayManager& manager = o.AddComponent<GameplayManager>();
  manager.m_lootManagerTemplate = engine::AssetRef<engine::TemplateAsset>(
      std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(root), false));
  o.SetActive(true);
  engine::test::StepFrames(engine, 1);
  manager.Init();
  engine::TypeRegistry::SetCurrent(nullptr);
  ASSERT_EQ(o.GetTransform().ChildCount(), 1u);
  auto* made = o.GetTransform().Child(0).Object().GetComponent<CountingLootManager>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(root.GetComponent<CountingLootManager>()->inits, 0);
}

}  // namespace
}  // namespace game
