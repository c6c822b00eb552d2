// The screen transitions: the stub completing at once, the square iris growing under the camera and
// completing after a second of real time even while paused, and the sprite resizer of the phone build.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/ui/sprite_widget.h"
#include "menus/hud/resize_widget_if_mobile.h"
#include "menus/title/screen_transition.h"
#include "menus/title/square_iris_transition.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/scene/auto_scale_utility.h"

namespace game {
namespace {

// The text before the bracket ends in the transition's type name, which the tests put in front of
// this constant.
constexpr const char* OUT_LINE = "] Dispatching transition out complete event.";

// Matches the end of a line, so whatever precedes the type name does not matter. The size is
// compared first because the subtraction is unsigned and would wrap for a line shorter than the
// tail.
bool Logged(const engine::test::LogCapture& log, const std::string& tail) {
  for (const std::string& text : log.Texts(engine::LogLevel::Info))
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) return true;
  return false;
}

class ScreenTransitionTest : public engine::test::EngineTest {
protected:
  ScreenTransitionTest() {
    m_engine.Service<engine::TypeRegistry>().AddComponent<AutoScaleUtility>("AutoScaleUtility");   // copied per wipe
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    m_camera = &camera.AddComponent<engine::Camera>();
    // An aspect of 2 makes the finished square twice as wide as high, so a swapped width and
    // height would show.
    m_camera->SetAspect(2.0f);
    // The square is only the template for each wipe's box, so it is created asleep and takes no
    // part in the scene itself.
    engine::SceneObject& square = m_engine.CreateObjectAsleep("Square");
    square.AddComponent<AutoScaleUtility>();
    engine::SceneObject& o = engine::SceneObject::Create("Iris");
    m_iris = &o.AddComponent<SquareIrisTransition>();
    m_iris->spiralBoxTemplate = square.GetComponent<AutoScaleUtility>();
    // The callbacks count rather than set a flag, so a wipe that completes twice is noticed.
    m_iris->TransitionInCompleteEvent = [this] { ++m_ins; };
    m_iris->TransitionOutCompleteEvent = [this] { ++m_outs; };
  }

  engine::Camera* m_camera = nullptr;
  SquareIrisTransition* m_iris = nullptr;
  int m_ins = 0;
  int m_outs = 0;
};

TEST_F(ScreenTransitionTest, TheStubCompletesAtOnceAndAnUnheardOneDoesNothing) {
  StubTransition& stub = engine::SceneObject::Create("Stub").AddComponent<StubTransition>();
  engine::test::LogCapture log;
  // With neither event set both calls must pass quietly; the log line belongs to a dispatch that
  // has a listener.
  stub.TransitionIn();
  stub.TransitionOut();
  EXPECT_FALSE(Logged(log, OUT_LINE)) << "no one listens: no line";
  int ins = 0, outs = 0;
  stub.TransitionInCompleteEvent = [&ins] { ++ins; };
  stub.TransitionOutCompleteEvent = [&outs] { ++outs; };
  stub.TransitionIn();
  stub.TransitionOut();
  EXPECT_EQ(ins, 1);
  EXPECT_EQ(outs, 1);
  EXPECT_TRUE(Logged(log, "StubTransition" + std::string(OUT_LINE)));
}

TEST_F(ScreenTransitionTest, TheSquareGrowsOverTheScreenUnderTheCamera) {
  Step();
  m_iris->TransitionIn();
  AutoScaleUtility* box = m_iris->createdBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTransform().Parent(), &m_camera->GetTransform());
  EXPECT_EQ(box->GetTransform().LocalPosition(), (engine::Vec3{0, 0, -100}));
  // At sixty steps to the second this is halfway, and the 31 steps after it pass the full second.
  Step(30);
  EXPECT_EQ(m_ins, 0);
  Step(31);
  EXPECT_EQ(m_ins, 1);
  // The eased scale ends a hair short of the full square (1 - 2^-11 of it) when the wipe completes.
  const engine::Vec3 scale = box->GetTransform().LocalScale();
  // 2^-11 of 3072 is 1.5 and of 1536 is 0.75, so the wipe ends near 3070.5 by 1535.25, inside the
  // tolerances of 2 and 1.
  EXPECT_NEAR(scale.x, 2 * 1536.0f, 2.0f);
  EXPECT_NEAR(scale.y, 1536.0f, 1.0f);
  EXPECT_FALSE(m_iris->IsEnabled());
  // A further second shows that the finished wipe, now disabled, does not announce itself again.
  Step(60);
  EXPECT_EQ(m_ins, 1) << "once";
}

TEST_F(ScreenTransitionTest, AnOutWithoutAnInRunsOnRealTimeWhilePaused) {
  Step();
  // Game time stands still from here, so a wipe that counted scaled time would never finish. The
  // scale is global and is put back at the end of the test.
  engine::Time::SetTimeScale(0.0f);
  engine::test::LogCapture log;
  m_iris->TransitionOut();
  AutoScaleUtility* box = m_iris->createdBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTransform().Parent(), &m_iris->GetTransform()) << "under the transition itself";
  // Taken while the box still exists, since createdBox returns null once the wipe is over. The
  // reference turns null when the object is destroyed, which the last check relies on.
  engine::Ref<engine::SceneObject> square(&box->Object());
  // 59 steps fall just short of the second and 61 just past it; the sixtieth is left unchecked,
  // where rounding could decide.
  Step(59);
  EXPECT_EQ(m_outs, 0);
  Step(2);
  EXPECT_EQ(m_outs, 1);
  EXPECT_TRUE(Logged(log, "SquareIrisTransition" + std::string(OUT_LINE)));
  EXPECT_EQ(m_iris->createdBox(), nullptr);
  Step();
  EXPECT_EQ(square.Get(), nullptr) << "the square is gone";
  engine::Time::SetTimeScale(1.0f);
}

class ResizeWidgetIfMobileTest : public engine::test::EngineTest {};

// The two halves together pin the rounding: 10.5 gives 10 and 11.5 gives 12. Rounding halves up
// would give 11 and 12, and cutting them off 10 and 11.
TEST_F(ResizeWidgetIfMobileTest, APhoneSizesTheSpriteToWholePixelsHalvesToEven) {
  struct Case {
    const char* name;
    bool mobile;
    engine::Vec2 size;
    int width, height;
  };
  const Case cases[] = {
      {"a phone", true, {10.5f, 11.5f}, 10, 12},
      {"a desktop", false, {10.5f, 11.5f}, 64, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetMobile(c.mobile);
    // Created asleep so that the starting size and m_newSize are set before the component wakes.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Sprite");
    engine::ui::SpriteWidget& sprite = o.AddComponent<engine::ui::SpriteWidget>();
    sprite.SetWidth(64);
    sprite.SetHeight(48);
    o.AddComponent<ResizeWidgetIfMobile>().m_newSize = c.size;
    m_engine.WakeTree(o);
    Step();
    EXPECT_EQ(sprite.width(), c.width);
    EXPECT_EQ(sprite.height(), c.height);
    // The mobile flag is global, so it is reset for whatever runs next.
    engine::Application::SetMobile(false);
  }
}

}  // namespace
}  // namespace game
