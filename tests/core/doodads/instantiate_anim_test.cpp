/*
 * Checks that Doodad::InstantiateAnim copies a bone rig under a given parent with zero local
 * offset, no local rotation and unit scale, and returns null when the rig or the parent is null.
 * The fixture fills its own type registry and makes it current before the test creates objects.
 * The test then gives template and parent clearly different poses, so any value carried over from
 * the template shows up in the copy's local transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/doodads/doodad.h"
#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::bone::BoneRig;

class InstantiateBoneAnimTest : public engine::test::EngineTest {
protected:
  InstantiateBoneAnimTest() {
    engine::RegisterCoreTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterBoneTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  // The current registry is a plain pointer to a member of this fixture, so it is cleared before
  // that member dies.
  ~InstantiateBoneAnimTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  engine::TypeRegistry m_registry;
};

TEST_F(InstantiateBoneAnimTest, ACopyOfTheRigHangsUnderTheParentAtItsPoseAndUnitScale) {
  engine::SceneObject& art = m_engine.CreateObject("bat art");
  art.GetTransform().SetPosition({-7, 1, 0});
  art.GetTransform().SetLocalScale({3, 3, 1});
  BoneRig& rig = art.AddComponent<BoneRig>();
  art.SetActive(false);
  engine::SceneObject& bat = m_engine.CreateObject("bat");
  bat.GetTransform().SetPosition({4, 2, 0});
  // With the parent turned by 90 degrees and mirrored, a copy that kept its world pose would show
  // a local rotation and scale that the checks below reject.
  bat.GetTransform().SetRotation(engine::Quat::Euler(0, 0, 90));
  bat.GetTransform().SetLocalScale({-1, 1, 1});

  EXPECT_EQ(Doodad::InstantiateAnim(static_cast<BoneRig*>(nullptr), &bat.GetTransform()), nullptr);
  EXPECT_EQ(Doodad::InstantiateAnim(&rig, nullptr), nullptr);

  BoneRig* copy = Doodad::InstantiateAnim(&rig, &bat.GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &rig) << "a copy, not the template";
  const engine::Transform& t = copy->GetTransform();
  EXPECT_EQ(t.Parent(), &bat.GetTransform());
  EXPECT_EQ(t.LocalScale(), engine::Vec3(1, 1, 1));
  EXPECT_NEAR(t.LocalPosition().x, 0, 1e-5f);
  EXPECT_NEAR(t.LocalPosition().y, 0, 1e-5f);
  // q and -q are the same rotation, so the absolute dot product is compared with 1.
  EXPECT_NEAR(std::abs(engine::Dot(t.LocalRotation(), engine::Quat::Identity())), 1, 1e-5f) << "the parent's rotation";
  EXPECT_EQ(rig.GetTransform().Parent(), nullptr) << "the template stays where it was";
}

}  // namespace
}  // namespace game
