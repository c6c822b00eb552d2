// Components that read the main or the follow camera: what they do with one, and that without one they
// leave everything as it is.

#include <gtest/gtest.h>

#include "engine/core/math/quat.h"
#include "engine/core/math/vec4.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/world/scene/scene_fixture.h"
#include "world/camera/quib_camera.h"
#include "world/scene/bill_board.h"
#include "world/scene/set_scene_object_collision_within_camera_view.h"
#include "world/scene/update_holes_position.h"

namespace game::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// A test begins with no camera in the scene, checks that nothing changes, then calls MainCamera
// and steps again to see the effect.
class CameraReadersTest : public SceneComponentTest {
protected:
  engine::Camera& MainCamera(Vec3 at, engine::Quat turn = engine::Quat::Identity()) {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPositionAndRotation(at, turn);
    engine::Camera& camera = o.AddComponent<engine::Camera>();
    // The scenery test depends on this size: it expects an object at x 9 to be on and one at x 40
    // to be off, and another size could move them across that border.
    camera.SetOrthographicSize(5.0f);
    return camera;
  }
};

TEST_F(CameraReadersTest, BillBoardFacesTheCameraAndKeepsItsTurnWithoutOne) {
  SceneObject& sign = SceneObject::Create("Sign");
  // A turn other than identity, so that a sign left alone can be told from one reset to no
  // rotation.
  const engine::Quat start = engine::Quat::AngleAxis(20, {0, 1, 0});
  sign.GetTransform().SetRotation(start);
  sign.AddComponent<BillBoard>();
  Step();
  EXPECT_TRUE(engine::ApproxEqual(sign.GetTransform().Rotation(), start)) << "no camera: untouched";

  // The camera is rolled about its viewing axis, so the sign has to take over the camera's up
  // direction too. With an upright camera, using the world's up would pass as well.
  const engine::Quat turn = engine::Quat::AngleAxis(30, {0, 0, 1});
  MainCamera({0, 0, -10}, turn);
  Step();
  // The roll leaves the facing direction at (0, 0, -1) and turns up from (0, 1, 0) to about (-0.5,
  // 0.87, 0).
  EXPECT_TRUE(engine::ApproxEqual(sign.GetTransform().Rotation(),
                                  engine::Quat::LookRotation(turn * Vec3(0, 0, -1), turn * Vec3(0, 1, 0))));
}

TEST_F(CameraReadersTest, UpdateHolesPositionFeedsTheViewportPointFlippedAndTheAspectOnlyWithACamera) {
  SceneObject& lamp = SceneObject::Create("Lamp");
  lamp.GetTransform().SetPosition({2, 1, 0});
  UpdateHolesPosition& feed = lamp.AddComponent<UpdateHolesPosition>();
  feed.m_materialToUpdate = engine::Material::Create(nullptr, "Darkness");
  // A marker value set by hand: if the component wrote to the material without a camera, it would
  // be overwritten and the next check would fail.
  feed.m_materialToUpdate->SetVector("_HolePosition", {-1, -1, 0, 0});
  Step();
  EXPECT_EQ(feed.m_materialToUpdate->GetVector("_HolePosition"), engine::Vec4(-1, -1, 0, 0));
  EXPECT_FALSE(m_logs.HasContaining(engine::LogLevel::Info, "Feeding vector"));

  engine::Camera& camera = MainCamera({0, 0, -10});
  Step();
  // The expected point comes from the camera itself, so the test holds for whatever aspect the
  // view has.
  const Vec3 p = camera.WorldToViewportPoint({2, 1, 0});
  const engine::Vec4 fed = feed.m_materialToUpdate->GetVector("_HolePosition");
  EXPECT_FLOAT_EQ(fed.x, p.x);
  // Height is counted from the opposite edge: a viewport y of 0.6 is fed as 0.4, while x and z
  // pass unchanged.
  EXPECT_FLOAT_EQ(fed.y, 1.0f - p.y);
  EXPECT_FLOAT_EQ(fed.z, p.z);
  EXPECT_FLOAT_EQ(feed.m_materialToUpdate->GetFloat("_Aspect"), camera.aspect());
  EXPECT_TRUE(m_logs.HasContaining(engine::LogLevel::Info, "Feeding vector ("));
}

TEST_F(CameraReadersTest, SceneryBelowTheSwitchIsOnOnlyNearTheFollowCameraAndUntouchedWithoutIt) {
  SceneObject& scenery = SceneObject::Create("Scenery");
  engine::MeshRenderer& near = SceneObject::Create("Near", &scenery).AddComponent<engine::MeshRenderer>();
  near.Object().GetTransform().SetPosition({5, 0, 0});
  engine::MeshRenderer& far = SceneObject::Create("Far", &scenery).AddComponent<engine::MeshRenderer>();
  far.Object().GetTransform().SetPosition({30, 0, 0});
  // One renderer starts on and the other off, so forcing both to the same state without a camera
  // would fail one of the two checks.
  far.SetEnabled(false);
  scenery.AddComponent<SetSceneObjectCollisionWithinCameraView>();
  Step(2);
  EXPECT_TRUE(near.enabled()) << "no follow camera: left as they were";
  EXPECT_FALSE(far.enabled());

  engine::Camera& view = MainCamera({0, 0, -10});
  SceneObject& rig = SceneObject::Create("QuibCamera");
  // The switch gets its view through this component's camera list. The main camera alone, without
  // a QuibCamera in the scene, is not the case tested here.
  rig.AddComponent<QuibCamera>().m_orthoGameplayCameras = {engine::Ref<engine::Camera>(view)};
  // The two trade places, against their names: "Far" comes to x 9 and "Near" goes to x 40. Each
  // renderer must therefore flip from its starting state, and neither check can pass by doing
  // nothing.
  far.Object().GetTransform().SetPosition({9, 0, 0});
  near.Object().GetTransform().SetPosition({40, 0, 0});
  Step();
  EXPECT_TRUE(far.enabled());
  EXPECT_FALSE(near.enabled());
}

}  // namespace
}  // namespace game::test
