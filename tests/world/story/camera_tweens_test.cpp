// The story's camera glides on one-state graphs: when each finishes, where it leaves the camera, and
// that the camera keeps the glide's end instead of putting itself back at its own follow point.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/tweener_kinds.h"
#include "world/camera/quib_camera.h"
#include "tests/world/story/story_test_fixture.h"

namespace game {
namespace {

class CameraTweenTest : public test::StoryTest {
protected:
  QuibCamera& MakeCamera(engine::Vec3 at) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("QuibCamera");
    o.GetTransform().SetPosition(at);
    QuibCamera& camera = o.AddComponent<QuibCamera>();
    m_engine.WakeTree(o);
    return camera;
  }

  /// Steps until `script` leaves "Run", at most `limit` frames; the frames it took. `atGlideEnd` gets
  /// the camera's position in the first frame its glide no longer runs: this test has no room, and a
  /// camera without one holds its x at 0 from its next frame on.
  int StepUntilFinished(engine::Fsm& script, int limit, const QuibCamera& camera, engine::Vec3& atGlideEnd) {
    int frames = 0;
    bool ended = false;
    do {
      Step();
      ++frames;
      const auto* glide = camera.Object().GetComponentExact<engine::ui::PositionTweener>();
      if (!ended && (glide == nullptr || !glide->IsEnabled())) {
        ended = true;
        atGlideEnd = camera.GetTransform().Position();
      }
    } while (script.ActiveStateName() == "Run" && frames < limit);
    return frames;
  }

  static void ExpectAt(engine::Vec3 p, engine::Vec3 expected) {
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
  }
};

TEST_F(CameraTweenTest, RelativeTweenFinishesAtOnceWithoutTimeAndElseWhenItsGlideEnds) {
  struct Case {
    float seconds;
    int minFrames;   // frames in "Run" before it finishes
    int maxFrames;
  };
  const Case cases[] = {{0.0f, 1, 1}, {-1.0f, 1, 1}, {2.0f, 120, 122}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    QuibCamera& camera = MakeCamera({1, 2, -100});
    engine::test::LogCapture log;
    engine::Fsm& script = MakeOneState(R"({"type": "CameraRelativeTween", "fields": {"m_relativeOffset": [3, -1],
        "m_time": )" + std::to_string(c.seconds) + R"(}})");
    engine::Vec3 end;
    const int frames = StepUntilFinished(script, 200, camera, end);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
    if (c.seconds <= 0.0f) Step();   // a glide of no time still jumps, in the frame after
    else ExpectAt(end, {4, 1, -100});
    const engine::Vec3 p = camera.GetTransform().Position();
    EXPECT_NEAR(p.y, 1.0f, 1e-3f) << "the camera keeps the glide's end";
    EXPECT_NEAR(p.z, -100.0f, 1e-3f);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Adding camera tween."));
    engine::DestroyNow(&camera.Object());
  }
}

TEST_F(CameraTweenTest, TweenToPlayerLandsWhereTheHeroIsWhenItsGlideEnds) {
  Quib& quib = MakeTaggedQuib(1, 3);
  QuibCamera& camera = MakeCamera({-6, 4, 0});
  engine::Fsm& script = MakeOneState(R"({"type": "CameraTweenToPlayer", "fields": {"m_time": 1}})");
  Step(30);
  EXPECT_EQ(script.ActiveStateName(), "Run");
  quib.GetTransform().SetPosition(quib.GetTransform().Position() + engine::Vec3{5, 0, 0});
  const engine::Vec3 hero = quib.quibPosition();
  engine::Vec3 end;
  EXPECT_LE(StepUntilFinished(script, 40, camera, end), 40) << "it finishes when its glide ends";
  EXPECT_EQ(script.ActiveStateName(), "Done");
  ExpectAt(end, hero);
}

TEST_F(CameraTweenTest, ViewportTweenPutsTheHeroAtTheAskedPointOfTheMainView) {
  Quib& quib = MakeTaggedQuib(1, 3);
  engine::Camera& view = engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
  view.Object().SetTag("MainCamera");
  view.GetTransform().SetPosition({0, 0, -10});
  view.SetOrthographicSize(5);   // a view 20 wide and 10 high
  view.SetAspect(2);
  QuibCamera& camera = MakeCamera({0, 0, -100});
  engine::Fsm& script = MakeOneState(R"({"type": "CameraPlayerViewportTween", "fields": {
      "m_quibViewportPosition": [0.25, 0.75], "m_time": 0.5}})");
  const engine::Vec3 hero = quib.quibPosition();
  engine::Vec3 end;
  const int frames = StepUntilFinished(script, 60, camera, end);
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
  EXPECT_EQ(script.ActiveStateName(), "Done");
  // The hero a quarter of the view from its left edge and a quarter from its top.
  ExpectAt(end, {hero.x + 5, hero.y - 2.5f, 0});
}

TEST_F(CameraTweenTest, ViewportTweenWithoutAMainCameraWarnsAndFinishes) {
  MakeTaggedQuib(1, 3);
  MakeCamera({0, 0, -100});
  engine::test::LogCapture log;
  engine::Fsm& script = MakeOneState(R"({"type": "CameraPlayerViewportTween", "fields": {"m_time": 1}})");
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Done");
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"state 'Run'", "no main camera"}));
}

TEST_F(CameraTweenTest, TheCameraKeepsWhereRelativeToPlayerPutIt) {
  Quib& quib = MakeTaggedQuib(1, 3);
  QuibCamera& camera = MakeCamera({-6, 4, -100});
  MakeOneState(R"({"type": "CameraRelativeToPlayer", "fields": {"m_relativeOffset": [2, 1]}})");
  Step(3);
  // x is held at 0 here, where there is no room to frame.
  const engine::Vec3 hero = quib.quibPosition();
  EXPECT_NEAR(camera.GetTransform().Position().y, hero.y + 1, 1e-3f);
  EXPECT_NEAR(camera.GetTransform().Position().z, -100.0f, 1e-3f);
}

}  // namespace
}  // namespace game
