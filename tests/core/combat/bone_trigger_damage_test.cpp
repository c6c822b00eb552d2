/*
 * Checks when a BoneTriggerDamage has its handler on the BoneRig of the same object. The first
 * test drives Init and SetEnabled in different orders on a fresh object per row, then compares
 * bound() with what the rig reports under HANDLER_KEY. The second makes the same check when the
 * whole object is inactive during Init.
 */
#include "core/combat/bone_trigger_damage.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::bone::BoneRig;

class BoneTriggerDamageTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterBoneTypes(registry);
  }
};

TEST_F(BoneTriggerDamageTest, ListensOnceWhileEnabledWithATag) {
  struct Case {
    const char* name;
    std::function<void(BoneTriggerDamage&)> act;
    bool bound;
  };
  // Being bound takes a non-empty tag and an enabled component, in either order. The tag survives
  // a disable: the last row enables again without a second Init and still ends bound.
  const Case cases[] = {
      {"enabled, tagged", [](BoneTriggerDamage& d) { d.Init("attack"); }, true},
      {"tagged twice", [](BoneTriggerDamage& d) { d.Init("attack"); d.Init("attack"); }, true},
      {"no tag", [](BoneTriggerDamage& d) { d.Init(""); }, false},
      {"tagged while disabled", [](BoneTriggerDamage& d) { d.SetEnabled(false); d.Init("attack"); }, false},
      {"tagged while disabled, then enabled",
       [](BoneTriggerDamage& d) { d.SetEnabled(false); d.Init("attack"); d.SetEnabled(true); }, true},
      {"disabled after binding", [](BoneTriggerDamage& d) { d.Init("attack"); d.SetEnabled(false); }, false},
      {"disabled and enabled again",
       [](BoneTriggerDamage& d) { d.Init("attack"); d.SetEnabled(false); d.SetEnabled(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& object = m_engine.CreateObject("Spiker");
    BoneRig& rig = object.AddComponent<BoneRig>();
    BoneTriggerDamage& damage = object.AddComponent<BoneTriggerDamage>();
    EXPECT_FALSE(damage.bound()) << "nothing to listen for before a tag";
    c.act(damage);
    EXPECT_EQ(damage.bound(), c.bound);
    // The rig is asked too, because bound() alone would miss a handler left behind after a
    // disable.
    EXPECT_EQ(rig.HasColliderTriggerHandler(engine::Ref<BoneTriggerDamage>(&damage), BoneTriggerDamage::HANDLER_KEY),
              c.bound);
    engine::DestroyNow(&object);
  }
}

TEST_F(BoneTriggerDamageTest, ATagGivenWhileAsleepBindsWhenTheObjectWakes) {
  engine::SceneObject& object = m_engine.CreateObject("Spiker");
  object.SetActive(false);
  BoneRig& rig = object.AddComponent<BoneRig>();
  BoneTriggerDamage& damage = object.AddComponent<BoneTriggerDamage>();
  damage.Init("attack");   // asleep: stored only
  EXPECT_FALSE(damage.bound());
  // No second Init follows, so waking up has to bind from the stored tag by itself.
  object.SetActive(true);
  EXPECT_TRUE(rig.HasColliderTriggerHandler(engine::Ref<BoneTriggerDamage>(&damage), BoneTriggerDamage::HANDLER_KEY));
}

}  // namespace
}  // namespace game
