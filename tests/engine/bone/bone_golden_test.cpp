#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

  std::string folder = QUIB_TEST_FIXTURES;
  folder = folder.substr(0, folder.rfind('/'));
  const std::string golden = folder + "/golden/art_less_wag.png";
  const char* update = std::getenv("QUIB_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(golden, pixels.data(), 320, 180));
    GTEST_SKIP() << "golden picture rewritten: " << golden;
  }
  std::vector<std::uint8_t> expected;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(golden, expected, w, h)) << "no golden picture at " << golden
                                               << "; run with QUIB_UPDATE_GOLDEN=1 to make it";
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 180);
  int differing = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(pixels[i + c]) - int(expected[i + c])) > 2) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_LE(differing, 320 * 180 / 1000) << differing << " pixels differ from " << golden;
  if (differing > 320 * 180 / 1000) WritePng(::testing::TempDir() + "/art_less_wag-actual.png", pixels.data(), 320, 180);
}

}  // namespace
}  // namespace engine::bone
