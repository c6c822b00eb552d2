#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/golden_picture.h"

#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/app/screen.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_world.h"
#include "tests/engine/bone/bone_test_util.h"
#include "tests/support/engine_fixture.h"

namespace engine::bone {
namespace {

class BoneGoldenTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    TypeRegistry& registry = m_engine.Service<TypeRegistry>();
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterBoneTypes(registry);
  }
};

// An art-less two-bone rig half-way through its wag with the tail half-way through a flash: kites in the
// bones' colours (the tail blended toward the flash colour), the object's name at the root.
TEST_F(BoneGoldenTest, ArtLessRigMidClipWithAFlashedBoneMatchesTheGoldenPicture) {
  Screen::SetSize(320, 180);
  SceneObject& eye = m_engine.CreateObject("Main");
  eye.GetTransform().SetPosition({1.5f, 0.8f, -10.0f});
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetOrthographicSize(2.0f);
  camera.SetBackgroundColor(Color(0.15f, 0.2f, 0.3f));

  SceneObject& critter = m_engine.CreateObject("Critter");
  critter.SetActive(false);
  BoneRig& rig = critter.AddComponent<BoneRig>();
  rig.SetSkeletonData(test::FixtureSkeleton("art_less.json"));
  rig.SetPlayAutomatically(false);
  critter.SetActive(true);
  rig.SetEnabled(false);   // stepped by hand below, so the pose does not depend on the frame delta

  rig.Play("wag");
  rig.Step(0.25f);   // the tail at 45 degrees
  ASSERT_TRUE(rig.FlashBone("tail", Color::Red(), 0.8f, Color::Black(), 0.5f, 1.0f, 1, false));
  rig.Step(0.25f);   // half-way through the flash, the tail pointing up
  RenderWorld::Current().BuildFrame();

  HeadlessBackend backend;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(backend.Render(RenderWorld::Current().List(), 320, 180, pixels));

  engine::test::ExpectMatchesGoldenPicture(pixels, 320, 180, engine::test::GoldenPicturePath(QUIB_TEST_FIXTURES, "art_less_wag.png"));
}

}  // namespace
}  // namespace engine::bone
