// Components that move, turn and scale their object, each on the clock it says: frame time, real time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math/quat.h"
#include "tests/world/scene/scene_fixture.h"
#include "world/scene/auto_rotate.h"
#include "world/scene/auto_scale_utility.h"
#include "world/scene/force_z_rendering.h"
#include "world/scene/translate_object.h"

namespace game::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

class MotionTest : public SceneComponentTest {};

TEST_F(MotionTest, TranslateObjectGoesBackAndForthWithPingPongAndJumpsBackWithout) {
  // 1 unit at 2 units a second of frame time: there after 0.5 s of frame time, 1 s of real time.
  for (const bool pingPong : {true, false}) {
    SCOPED_TRACE(pingPong ? "ping-pong" : "jump back");
    SceneObject& o = SceneObject::Create("Slider");
    TranslateObject& slide = o.AddComponent<TranslateObject>();
    slide.localEndPosition = {1, 0, 0};
    slide.speed = 2.0f;
    slide.pingPong = pingPong;
    SetFrameTimeScale(0.5f);
    Step(30);   // 0.25 s of frame time
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0.5f, 1e-4f);
    Step(30);   // arrives
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, pingPong ? 1.0f : 0.0f, 1e-4f);
    Step(30);   // half way back (ping-pong) or half way out again
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0.5f, 1e-4f);
    Step(30);   // arrives at the other end (ping-pong) or the same end again
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0.0f, 1e-4f);
    engine::DestroyNow(o);
  }
}

TEST_F(MotionTest, AutoRotateTurnsAboutItsAxisOnRealOrFrameTime) {
  struct Case {
    bool useRealTime;
    Vec3 axis;
    float degreesAfterOneRealSecond;
  };
  const Case cases[] = {
      {true, {0, 0, 1}, 90.0f},
      {false, {0, 0, 1}, 45.0f},   // frame time runs at half speed
      {true, {0, 1, 0}, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.useRealTime ? "real" : "frame") + " time");
    SetFrameTimeScale(0.5f);
    SceneObject& o = SceneObject::Create("Spinner");
    AutoRotate& spin = o.AddComponent<AutoRotate>();
    spin.speed = 90.0f;
    spin.axis = c.axis;
    spin.useRealTime = c.useRealTime;
    Step(60);
    const engine::Quat expected = engine::Quat::AngleAxis(c.degreesAfterOneRealSecond, c.axis);
    EXPECT_TRUE(engine::ApproxEqual(o.GetTransform().Rotation(), expected, 0.05f))
        << engine::Angle(o.GetTransform().Rotation(), expected);
    engine::DestroyNow(o);
  }
}

TEST_F(MotionTest, AutoScaleUtilityScalesOnRealTimeThroughAPauseThenDisablesItself) {
  PauseGame();
  SetFrameTimeScale(0.0f);   // a stopped game: neither game nor frame time moves
  SceneObject& o = SceneObject::Create("Iris");
  AutoScaleUtility& iris = o.AddComponent<AutoScaleUtility>();
  iris.startScale = {0, 0, 0};
  iris.endScale = {2, 2, 2};
  iris.timeToScale = 1.0f;
  Step();
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 0.0f, 0.01f);
  Step(31);   // this frame's scale is for half a second of real time: half way there
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  Step(40);
  EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(iris.IsEnabled());

  iris.endScale = {3, 3, 3};
  iris.Scale();   // starts again from the start scale
  EXPECT_TRUE(iris.IsEnabled());
  EXPECT_EQ(o.GetTransform().LocalScale(), Vec3::Zero());
}

/// Reads its object's z during the frame's updates.
struct ZReader final : engine::Component {
  void Update() override { seen.push_back(GetTransform().Position().z); }
  std::vector<float> seen;
};

TEST_F(MotionTest, ForceZRenderingDrawsAtItsZWhileEverythingElseSeesItsOwn) {
  SceneObject& o = SceneObject::Create("Lamp");
  o.GetTransform().SetPosition({1, 2, 5});
  ZReader& reader = o.AddComponent<ZReader>();
  o.AddComponent<ForceZRendering>().z = -50.0f;
  std::vector<float> drawn;
  const int probe =
      m_engine.AddStage(engine::Stage::Render, "z probe", [&] { drawn.push_back(o.GetTransform().Position().z); });
  Step(3);
  m_engine.RemoveStage(probe);
  EXPECT_EQ(drawn, (std::vector<float>{-50.0f, -50.0f, -50.0f}));
  EXPECT_EQ(reader.seen, (std::vector<float>{5.0f, 5.0f, 5.0f}));
  EXPECT_EQ(o.GetTransform().Position().z, 5.0f);
}

}  // namespace
}  // namespace game::test
