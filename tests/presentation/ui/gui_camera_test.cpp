/*
 * Checks how an interface camera picks its orthographic size for the screen's shape, announces
 * itself and converts points to and from a world camera. The size is worked out when the camera
 * wakes and again on each BecomeUICamera, from the size it was authored with. The fixture
 * therefore sets the screen before activating the object.
 */
#include "presentation/ui/gui_camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// Hears the interface camera's notice.
class BecomeLog final : public engine::Component, public BecomeUICameraReceiver {
public:
  int heard = 0;
  void OnBecomeUICamera(engine::Camera&) override { ++heard; }
};

class GUICameraTest : public engine::test::EngineTest {
protected:
  /// An interface camera authored at size 5, woken on a screen of `w` x `h` pixels.
  GUICamera& MakeGuiCamera(int w, int h, bool adjust) {
    m_engine.GetScreen().Resize(w, h);
    engine::SceneObject& o = engine::SceneObject::Create("UICamera");
    // Kept inactive until the size and the adjust flag are set, since waking already uses both.
    o.SetActive(false);
    m_camera = &o.AddComponent<engine::Camera>();
    m_camera->SetOrthographicSize(5);
    GUICamera& gui = o.AddComponent<GUICamera>();
    gui.m_adjustUIWidth = adjust;
    o.SetActive(true);
    return gui;
  }
  engine::Camera* m_camera = nullptr;
};

TEST_F(GUICameraTest, NarrowScreensWidenTheViewToTheAuthoredWidth) {
  struct Case {
    const char* name;
    int w, h;
    bool adjust;
    float size;
  };
  // The reference shape is 3:2, so size 5 has a half width of 5 x 1.5 = 7.5. At 4:3 the same width
  // needs 7.5 / 1.3333 = 5.625. At 16:9 it would need only about 4.22, so the authored 5 stays.
  const Case cases[] = {
      {"4:3 widens", 1024, 768, true, 5.625f},
      {"16:9 is wide enough", 1920, 1080, true, 5.0f},
      {"3:2 is the reference", 960, 640, true, 5.0f},
      {"4:3 without adjusting", 1024, 768, false, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGuiCamera(c.w, c.h, c.adjust);
    EXPECT_NEAR(m_camera->orthographicSize(), c.size, 1e-5f);
  }
}

TEST_F(GUICameraTest, ARaisedSizeIsNeverLoweredAndTheAuthoredSizeIsRecordedOnce) {
  GUICamera& gui = MakeGuiCamera(1024, 768, true);
  EXPECT_NEAR(m_camera->orthographicSize(), 5.625f, 1e-5f);
  m_engine.GetScreen().Resize(1920, 1080);
  // The wide screen would be content with 5, but the camera keeps the larger size it already has.
  gui.BecomeUICamera();
  EXPECT_NEAR(m_camera->orthographicSize(), 5.625f, 1e-5f);
  m_engine.GetScreen().Resize(1000, 1000);
  gui.BecomeUICamera();   // from the authored 5, not from 5.625
  // On a square screen 5 x 1.5 / 1 = 7.5. Starting from the raised 5.625 would give 8.4375.
  EXPECT_NEAR(m_camera->orthographicSize(), 7.5f, 1e-5f);
  EXPECT_EQ(gui.configuredSize(), 5.0f);
}

TEST_F(GUICameraTest, ItTellsItsObjectsComponentsEachTime) {
  GUICamera& gui = MakeGuiCamera(1920, 1080, false);
  // Added after the camera woke, so only the two calls below are counted.
  BecomeLog& log = gui.Object().AddComponent<BecomeLog>();
  gui.BecomeUICamera();
  gui.BecomeUICamera();
  EXPECT_EQ(log.heard, 2);
}

TEST_F(GUICameraTest, PointsTranslateBetweenAWorldCameraAndTheInterfaceLayer) {
  GUICamera& gui = MakeGuiCamera(1920, 1080, false);
  engine::SceneObject& worldObject = engine::SceneObject::Create("MainCamera");
  // Far from the interface camera in x and with twice its size, so a conversion that ignored
  // either the position or the scale would miss.
  worldObject.GetTransform().SetPosition({100, 0, -10});
  engine::Camera& world = worldObject.AddComponent<engine::Camera>();
  world.SetOrthographicSize(10);
  // These are full extents, not halves: twice the size of 5 high, and 16:9 of that wide.
  const engine::Vec2 dims = gui.screenDimsWorldUnits();
  EXPECT_NEAR(dims.x, 10.0f * 16.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(dims.y, 10.0f, 1e-5f);

  // The top middle of the world view is the top middle of the interface view.
  const engine::Vec3 onGui = gui.TranslateToGUI({100, 10, 0}, world, 10);
  EXPECT_NEAR(onGui.x, 0.0f, 1e-4f);
  EXPECT_NEAR(onGui.y, 5.0f, 1e-4f);
  const engine::Vec3 back = gui.TranslateToWorld(onGui, world, 10);
  EXPECT_NEAR(back.x, 100.0f, 1e-3f);
  EXPECT_NEAR(back.y, 10.0f, 1e-3f);
  // Viewport (0, 0) is the bottom left corner, half the extents away from the camera's centre.
  const engine::Vec3 corner = gui.ViewportToGUI({0, 0}, 10);
  EXPECT_NEAR(corner.x, -dims.x / 2, 1e-4f);
  EXPECT_NEAR(corner.y, -5.0f, 1e-4f);
}

}  // namespace
}  // namespace game
