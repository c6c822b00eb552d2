// The enemy spawner and the scene-object spawner: how many they make and when, what each copy is
// handed, and which copies drop loot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/pool/template_pool.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/reflect/type_registry.h"
#include "core/register_core_types.h"
#include "engine/core/app/application.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_manager.h"
#include "objects/register_objects_types.h"
#include "objects/spawners/npc_template_parameter.h"
#include "objects/spawners/scene_object_spawner_doodad.h"
#include "objects/spawners/spawner_doodad.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/objects/logic/logic_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Spawner builds a placement with two parameter components, hangs a SpawnerDoodad under it and
// passes both on through OnInit. The tests then step frames, read the living enemy through Enemy,
// and destroy it to make the spawner wait for the next. The scene-object spawner test builds its
// own placement, as that spawner takes its template from a field instead of a parameter.
class SpawnerTest : public engine::test::EngineTest {
protected:
  SpawnerTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    test::RegisterContentTypes(registry);
    game::RegisterCoreTypes(registry);
    RegisterObjectsTypes(registry);
    // Both stubs are registered by name so that objects made from the test templates carry them
    // and can report how they were initialised.
    registry.AddComponent<test::EnemyStub>("EnemyStub");
    registry.AddComponent<test::PooledThing>("PooledThing");
    engine::SceneObject& o = m_engine.CreateObjectAsleep("GameplayManager");
    m_manager = &o.AddComponent<test::GameplayManagerStub>();
    m_engine.WakeTree(o);
    Step();
  }

  // Takes the bare name, so "Rock" loads "templates/Rock.json".
  static engine::AssetRef<engine::TemplateAsset> Template(const std::string& name) {
    return engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/" + name + ".json");
  }

  /// An enemy spawner placed with its template parameter (none when `enemy` is empty) and a SpawnParameter
  /// meant for the enemy.
  SpawnerDoodad& Spawner(const std::string& enemy, bool unlimited = true, int quantity = 99) {
    engine::SceneObject& placement = m_engine.CreateObjectAsleep("SpawnerPlacement");
    placement.GetTransform().SetPosition({3, 2, 0});
    auto& npc = placement.AddComponent<NpcTemplateParameter>();
    if (!enemy.empty()) npc.m_npcTemplate = Template(enemy);
    npc.m_infiniteSpawns = unlimited;
    npc.m_elseSpawnQuantity = quantity;
    // The member points at the parameter of the latest spawner made, and the component belongs to
    // that spawner's placement.
    m_enemyParameter = &placement.AddComponent<SpawnParameter>();
    // The id is for the enemy and must not hold up the spawner: the tests never raise "wake" and
    // still expect an enemy.
    m_enemyParameter->activateOnEventId = "wake";
    m_engine.WakeTree(placement);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Spawner", &placement);
    SpawnerDoodad& spawner = o.AddComponent<SpawnerDoodad>();
    m_engine.WakeTree(o);
    // Both components go into the list, and the first test finds both in the enemy's `given`. The
    // list itself ends with this function.
    const std::vector<DoodadParameters*> parameters{&npc, m_enemyParameter};
    spawner.OnInit(&parameters);
    return spawner;
  }

  // Gives null when there is no living enemy, and also if the enemy were not a stub. The tests use
  // that null as their sign that nothing has been respawned.
  static test::EnemyStub* Enemy(SpawnerDoodad& s) { return dynamic_cast<test::EnemyStub*>(s.spawnedNpc()); }

  test::GameplayManagerStub* m_manager = nullptr;
  SpawnParameter* m_enemyParameter = nullptr;
};

TEST_F(SpawnerTest, TheFirstEnemyComesAtOnceAndOnlyItDropsLoot) {
  SpawnerDoodad& spawner = Spawner("PlateEnemy");
  Step();
  test::EnemyStub* first = Enemy(spawner);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->loot);
  EXPECT_EQ(first->Object().Name(), "PlateEnemy") << "no clone suffix";
  EXPECT_EQ(first->GetTransform().Parent(), &spawner.GetTransform());
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->given.size(), 2u);
  EXPECT_NE(first->GetParameter<SpawnParameter>(), nullptr) << "the enemy's own parameter is handed on";

  // The step after this lets the enemy be gone and the wait for the next one begin before the game
  // is paused.
  engine::Destroy(&first->Object());
  Step();
  // A pause does not count towards the respawn.
  m_manager->Pause(true);
  // At 60 frames a second this is 4 s, more than the 3 s wait, so a wait that ran on through the
  // pause would already have produced an enemy.
  Step(240);
  EXPECT_EQ(Enemy(spawner), nullptr);
  m_manager->Pause(false);
  // The two steps close in on the moment from both sides: at 60 frames a second, 170 frames are
  // about 2.8 s and 15 more make about 3.1 s.
  Step(170);
  EXPECT_EQ(Enemy(spawner), nullptr) << "not before 3 s of game time";
  Step(15);
  test::EnemyStub* second = Enemy(spawner);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->loot);
  EXPECT_EQ(spawner.quantitySpawned(), 2);
}

TEST_F(SpawnerTest, ALimitedSpawnerMakesItsQuantityAndNoMore) {
  SpawnerDoodad& spawner = Spawner("PlateEnemy", false, 2);
  // Four rounds give a quantity of 2 more chances than it may use. Each waits 200 frames, longer
  // than the respawn, and then destroys the enemy if there is one. The later rounds find null and
  // simply wait.
  for (int i = 0; i < 4; ++i) {
    Step(200);
    if (test::EnemyStub* enemy = Enemy(spawner)) engine::Destroy(&enemy->Object());
  }
  Step(200);
  EXPECT_EQ(spawner.quantitySpawned(), 2);
  EXPECT_EQ(Enemy(spawner), nullptr);
}

TEST_F(SpawnerTest, ASpawnerWithoutAnEnemyTemplateRemovesItself) {
  engine::test::LogCapture log;
  SpawnerDoodad& spawner = Spawner("");
  // The spawner's object is destroyed during the step, so the reference to it may not be used
  // afterwards. This Ref turns empty instead and can still be asked.
  const engine::Ref<engine::SceneObject> object(&spawner.Object());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} Spawner doodad has no npc to spawn."));
  EXPECT_FALSE(spawner.IsEnabled());
  Step();
  EXPECT_FALSE(object);
}

// The copy is searched for right after OnInit without a step, so it has to be made there. Both
// templates go through the same setup and differ only in whether the copy comes from the pool.
TEST_F(SpawnerTest, TheSceneObjectSpawnerPoolsLevelObjectsAndCopiesAnythingElse) {
  struct Case {
    const char* templ;
    bool pooled;
  };
  for (const Case c : {Case{"PooledThing", true}, Case{"Rock", false}}) {
    SCOPED_TRACE(c.templ);
    engine::SceneObject& placement = m_engine.CreateObjectAsleep("Placement");
    placement.GetTransform().SetPosition({4, 6, 0});
    // The placement is scaled to 2 so that a copy taking over its scale would show. The copy is
    // expected to keep a scale of 1.
    placement.GetTransform().SetLocalScale({2, 2, 1});
    auto& repeat = placement.AddComponent<RepeatableActionParameter>();
    repeat.m_repeatAction = false;
    m_engine.WakeTree(placement);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Spawner", &placement);
    SceneObjectSpawnerDoodad& spawner = o.AddComponent<SceneObjectSpawnerDoodad>();
    spawner.m_template = Template(c.templ);
    m_engine.WakeTree(o);
    const std::vector<DoodadParameters*> parameters{&repeat};
    spawner.OnInit(&parameters);

    std::vector<engine::SceneObject*> copies;
    // Walks an object and its children, held in a std::function so that it can call itself.
    // Matching only the start of the name allows for a suffix, and the activity check leaves out
    // copies resting inactive in a pool.
    const std::function<void(engine::SceneObject&)> look = [&](engine::SceneObject& o) {
      if (o.Name().find(c.templ) == 0 && o.IsActiveInHierarchy()) copies.push_back(&o);
      for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i) look(o.GetTransform().Child(i).Object());
    };
    // The walk starts at the scene's roots because the copy is not expected under the placement.
    // In the second round the name keeps the first round's copy out of the count.
    for (engine::SceneObject* root : engine::SceneManager::Current().ActiveScene().Roots()) look(*root);
    ASSERT_EQ(copies.size(), 1u);
    engine::SceneObject* copy = copies[0];
    // Only the plain copy must be without a parent. Where a pooled one hangs is left open.
    if (!c.pooled) {
      EXPECT_EQ(copy->GetTransform().Parent(), nullptr) << "unparented";
    }
    EXPECT_NEAR(copy->GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 6.0f, 1e-5f);
    EXPECT_EQ(copy->GetTransform().LocalScale().x, 1.0f);
    if (c.pooled) {
      test::PooledThing* thing = copy->GetComponent<test::PooledThing>();
      ASSERT_NE(thing, nullptr);
      EXPECT_TRUE(thing->canBeReturnedToPool()) << "taken from the pool";
      EXPECT_EQ(thing->inits, 1);
      // The list given to the spawner holds just the repeat parameter, hence one.
      EXPECT_EQ(thing->given, 1u) << "with the spawner's own parameters";
    }
    // The spawner is a child of the placement and goes with it, so the next case starts without
    // it.
    engine::DestroyNow(&placement);
  }
}

}  // namespace
}  // namespace game
