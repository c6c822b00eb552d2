// The follow camera at 1920 x 1080: the fit to rooms of several sizes, following and clamping, the
// middle band, the shake, snapping, the strict view tests, a room too small to show, and the 16:9
// viewport of other window shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/app/screen.h"
#include "engine/core/math/rect.h"
#include "engine/render/camera.h"
#include "presentation/contracts/i_quib_camera.h"
#include "tests/support/log_capture.h"
#include "tests/world/rooms/level_fixture.h"
#include "world/camera/quib_camera.h"
#include "world/scene/widescreen_viewport.h"

namespace game::test {
namespace {

using engine::LogLevel;
using engine::Vec3;

/// A level of one zone of the given rooms and the camera rig of the gameplay scene.
class CameraRig : public LevelRig {
public:
  struct Room { const char* name; engine::Vec2 at; int w, h; };

  CameraRig(std::initializer_list<Room> rooms, Vec3 start) {
    LevelOptions o;
    o.start = start;
    engine::SceneObject& world = BuildBase(o);
    engine::SceneObject& section = AddSection(AddZone(world, "Forest", m_a), "Section1");
    for (const Room& r : rooms) AddRoom(section, r.name, r.at, r.w, r.h);

    engine::SceneObject& rig = engine::SceneObject::Create("QuibCamera");
    camera = &rig.AddComponent<QuibCamera>();
    engine::SceneObject& cameras = engine::SceneObject::Create("Cameras", &rig);
    engine::SceneObject& main = engine::SceneObject::Create("Main Camera", &cameras);
    main.SetTag("MainCamera");
    view = &main.AddComponent<engine::Camera>();
    view->SetOrthographic(true);
    view->SetOrthographicSize(5.0f);
    cameras.SetActive(false);
    camera->m_cameras = engine::Ref<engine::SceneObject>(cameras);
    camera->m_orthoGameplayCameras = {engine::Ref<engine::Camera>(*view)};
    camera->m_horizontalLeadDistance = 3.0f;
    camera->m_horizontalSpeedProportion = 1.0f;
  }

  void Start() {
    StartLevel();
    camera->Init();
    Step();
  }
  Vec3 At() const { return view->GetTransform().Position(); }

  QuibCamera* camera = nullptr;
  engine::Camera* view = nullptr;
};

constexpr float EPS = 1e-4f;

// The view is as large as fits one screen pixel inside the room in the limiting direction; rooms up to
// 32 x 18 are centred, larger ones followed within their edges.
TEST(QuibCameraTest, TheViewFitsTheRoomAndCentresOrFollows) {
  struct Case {
    const char* name;
    int w, h;
    float size;              // orthographic size
    bool followsX, followsY;
  };
  const Case cases[] = {
      {"20 x 12", 20, 12, (10.0f - 20.0f / 1920.0f) / (16.0f / 9.0f), false, false},
      {"40 x 18", 40, 18, 9.0f - 18.0f / 1080.0f, true, false},
      {"exactly 32 wide", 32, 18, 9.0f - 18.0f / 1080.0f, false, false},
      {"32 x 27", 32, 27, 9.0f - 18.0f / 1080.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    CameraRig r({{"Room1", {0, 0}, c.w, c.h}}, {3, 2, 0});
    r.Start();
    EXPECT_NEAR(r.view->orthographicSize(), c.size, EPS);
    EXPECT_TRUE(r.camera->m_cameras.Get()->ActiveSelf());
    const engine::Bounds room = r.m_world->activeRoom()->bounds();
    // Walk the hero across the room and up; record where the camera stands.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i <= 60; ++i) {
      const float t = float(i) / 60.0f;
      r.MoveHero({room.Min().x + 1.0f + t * (room.extents.x * 2.0f - 2.0f), room.Min().y + 1.0f + t * (room.extents.y * 2.0f - 2.0f), 0});
      r.Step();
      const Vec3 at = r.At();
      minX = std::min(minX, at.x), maxX = std::max(maxX, at.x), minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
      // never outside the room
      EXPECT_GE(at.x - r.camera->halfWidth(), room.Min().x - EPS);
      EXPECT_LE(at.x + r.camera->halfWidth(), room.Max().x + EPS);
      EXPECT_GE(at.y - r.camera->halfHeight(), room.Min().y - EPS);
      EXPECT_LE(at.y + r.camera->halfHeight(), room.Max().y + EPS);
    }
    EXPECT_EQ(maxX - minX > 1.0f, c.followsX);
    EXPECT_EQ(maxY - minY > 1.0f, c.followsY);
    if (!c.followsX) { EXPECT_NEAR(minX, room.center.x, EPS); }
    if (!c.followsY) { EXPECT_NEAR(minY, room.center.y, EPS); }
  }
}

TEST(QuibCameraTest, ATallRoomsBottomEdgeIsNeverShownBelowTheRoomAfterSnapping) {
  engine::test::LogCapture quiet;
  CameraRig r({{"Room1", {0, 0}, 32, 27}}, {3, 1, 0});
  r.Start();
  r.Step(120);
  const engine::Bounds room = r.m_world->activeRoom()->bounds();
  const float bottom = r.At().y - r.camera->halfHeight();
  const float grid = r.camera->halfHeight() / 540.0f;   // one screen pixel
  EXPECT_GE(bottom, room.Min().y - 1e-5f);
  EXPECT_LE(bottom, room.Min().y + 2.0f * grid);
}

// Between 35 % and 65 % of the view height the hero does not pull the camera; above it he does.
TEST(QuibCameraTest, TheMiddleBand) {
  for (const float band : {0.64f, 0.66f}) {
    SCOPED_TRACE(band);
    engine::test::LogCapture quiet;
    CameraRig r({{"Room1", {0, 0}, 32, 60}}, {15, 20, 0});
    r.camera->m_smoothTime = 0.0f;   // no vertical smoothing: only the band moves the camera
    r.Start();
    const float y0 = r.At().y;
    r.MoveHero({15, y0 + (band - 0.5f) * 2.0f * r.camera->halfHeight(), 0});
    r.Step();
    const float moved = r.At().y - y0;
    const float grid = r.camera->halfHeight() / 540.0f;
    if (band < 0.65f) { EXPECT_NEAR(moved, 0.0f, grid + EPS); }
    else { EXPECT_NEAR(moved, 0.01f * 2.0f * r.camera->halfHeight(), grid + EPS); }
  }
}

// A shaking room at its right limit displaces the view inwards only; away from it, to the right only.
TEST(QuibCameraTest, TheShakeMovesIntoTheRoomAtTheRightLimit) {
  struct Case { const char* name; float heroX; float sign; };
  for (const Case c : {Case{"at the right limit", 62.0f, -1.0f}, Case{"in the middle", 32.0f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    CameraRig r({{"Room1", {0, 0}, 64, 18}}, {c.heroX, 2, 0});
    r.Start();
    r.m_world->activeRoom()->SetShakeCamera(true);
    r.Step(30);   // the lead settles
    const float rest = std::clamp(r.camera->cameraPosition.x, r.m_world->activeRoom()->bounds().Min().x + r.camera->halfWidth(),
                                  r.m_world->activeRoom()->bounds().Max().x - r.camera->halfWidth());
    float most = 0.0f;
    for (int i = 0; i < 20; ++i) {
      r.Step();
      const float offset = (r.At().x - rest) * c.sign;
      EXPECT_GE(offset, -EPS);
      most = std::max(most, offset);
    }
    EXPECT_GT(most, 0.05f);
  }
}

TEST(QuibCameraTest, ATimedShakeCountsDownWhilePausedAndTheViewSnapsOnlyAfterwards) {
  engine::test::LogCapture quiet;
  CameraRig r({{"Room1", {0, 0}, 32, 18}}, {3, 2, 0});
  r.Start();
  EXPECT_EQ(r.camera->CameraShakeRatio(), 0.0f);
  EventBus::instance().Raise(PauseEvent(true, true));
  r.camera->ShakeCameraForDuration(1.0f);
  r.Step(30);
  EXPECT_NEAR(r.camera->CameraShakeRatio(), 0.5f, 0.02f);
  const engine::Bounds room = r.m_world->activeRoom()->bounds();
  EXPECT_GT(std::fabs(r.At().x - room.center.x), 1e-3f);   // shaking: not snapped back to the centre
  r.Step(40);
  EXPECT_EQ(r.camera->CameraShakeRatio(), 0.0f);
  EXPECT_NEAR(r.At().x, room.center.x, EPS);
}

TEST(QuibCameraTest, InsideTheViewIsStrict) {
  engine::test::LogCapture quiet;
  CameraRig r({{"Room1", {0, 0}, 32, 18}}, {3, 2, 0});
  r.Start();
  const engine::Bounds view = r.camera->cameraBounds();
  struct Case { const char* name; Vec3 point; float padding; bool inside; };
  const Case points[] = {
      {"centre", view.center, 0, true},
      {"on the left edge", {view.Min().x, view.center.y, 0}, 0, false},
      {"on the top edge", {view.center.x, view.Max().y, 0}, 0, false},
      {"the edge with padding", {view.Min().x, view.center.y, 0}, 0.01f, true},
      {"10 out with padding 10", {view.Max().x + 10.0f, view.center.y, 0}, 10, false},
      {"depth ignored", {view.center.x, view.center.y, 1e6f}, 0, true},
  };
  for (const Case& c : points) EXPECT_EQ(r.camera->IsInsideCameraBounds(c.point, c.padding), c.inside) << c.name;
  const engine::Bounds touching = engine::Bounds::FromMinMax(view.Max(), view.Max() + Vec3{1, 1, 0});
  EXPECT_FALSE(r.camera->IsInsideCameraBounds(touching));
  EXPECT_TRUE(r.camera->IsInsideCameraBounds(touching, 0.01f));
  const engine::Bounds overlapping = engine::Bounds::FromMinMax(view.Max() - Vec3{0.01f, 0.01f, 0}, view.Max() + Vec3{1, 1, 0});
  EXPECT_TRUE(r.camera->IsInsideCameraBounds(overlapping));
}

TEST(QuibCameraTest, ARoomTooSmallToShowKeepsAOnePixelViewAndWarnsOnce) {
  engine::test::LogCapture log;
  CameraRig r({{"Speck", {0, 0}, 0, 0}}, {-0.5f, -0.5f, 0});
  r.Start();
  r.Step(5);
  EXPECT_GT(r.view->orthographicSize(), 0.0f);
  int tooSmall = 0;
  for (const std::string& t : log.Texts(LogLevel::Warning)) tooSmall += t.find("too small") != std::string::npos;
  EXPECT_EQ(tooSmall, 1) << ::testing::PrintToString(log.Texts(LogLevel::Warning));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"QuibCamera", "Forest/Section1/Speck"}));
}

TEST(QuibCameraTest, TheViewRefitsWhenTheRoomChanges) {
  engine::test::LogCapture quiet;
  CameraRig r({{"Small", {0, 0}, 20, 12}, {"Wide", {20, 0}, 40, 18}}, {3, 2, 0});
  r.Start();
  const float small = r.view->orthographicSize();
  r.MoveHero({30, 2, 0});
  r.m_world->ChangeRoom();   // the switch raises the room event before any late update
  EXPECT_EQ(r.m_world->activeRoom()->Object().Name(), "Wide");
  EXPECT_NEAR(r.view->orthographicSize(), 9.0f - 18.0f / 1080.0f, EPS);
  EXPECT_NE(r.view->orthographicSize(), small);
}

// Between room changes the view is refitted only when what it is fitted from changes: the screen's size.
TEST(QuibCameraTest, TheViewRefitsWhenTheScreenChanges) {
  engine::test::LogCapture quiet;
  CameraRig r({{"Room1", {0, 0}, 32, 18}}, {3, 2, 0});
  r.Start();
  EXPECT_NEAR(r.view->orthographicSize(), 9.0f - 18.0f / 1080.0f, EPS);
  r.Step(3);
  EXPECT_NEAR(r.view->orthographicSize(), 9.0f - 18.0f / 1080.0f, EPS);
  engine::Screen::SetSize(1280, 720);
  r.Step();
  EXPECT_NEAR(r.view->orthographicSize(), 9.0f - 18.0f / 720.0f, EPS);
  EXPECT_NEAR(r.camera->halfHeight(), 9.0f - 18.0f / 720.0f, EPS);
}

TEST(QuibCameraTest, WithoutAHeroTheCameraSwitchesItselfOff) {
  engine::test::LogCapture log;
  CameraRig r({{"Room1", {0, 0}, 32, 18}}, {3, 2, 0});
  engine::Destroy(r.m_hero->Object());
  r.Step();
  r.camera->Init();
  EXPECT_FALSE(r.camera->IsEnabled());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, " QuibCamera] QuibCamera could not find Quib!"));
}

// The layers below reach the camera through its contract from its level start until it is destroyed;
// following switched off through it holds the view still, switched on again the view catches up.
TEST(QuibCameraTest, TheContractReachesTheCameraFromItsStartUntilItIsDestroyed) {
  engine::test::LogCapture quiet;
  CameraRig r({{"Room1", {0, 0}, 64, 18}}, {3, 2, 0});
  EXPECT_EQ(IQuibCamera::instance(), nullptr) << "not before its level start";
  r.Start();
  IQuibCamera* contract = IQuibCamera::instance();
  ASSERT_EQ(contract, static_cast<IQuibCamera*>(r.camera));
  EXPECT_EQ(contract->cameraBounds().center, r.camera->cameraBounds().center);

  contract->SetFollowQuib(false);
  const Vec3 held = r.At();
  r.MoveHero({30, 2, 0});
  r.Step(30);
  EXPECT_NEAR(r.At().x, held.x, EPS);
  contract->SetFollowQuib(true);
  r.Step(120);
  EXPECT_GT(r.At().x, held.x + 10.0f);

  engine::Destroy(r.camera->Object());
  r.Step();
  EXPECT_EQ(IQuibCamera::instance(), nullptr);
}

TEST(WidescreenViewportTest, OtherWindowShapesAreLetterboxedOrPillarboxed) {
  struct Case { int w, h; engine::Rect rect; };
  const Case cases[] = {
      {1280, 720, {0, 0, 1, 1}},
      {1024, 768, {0, 0.125f, 1, 0.75f}},
      {2560, 720, {0.25f, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Engine engine;
    engine::Screen::SetSize(c.w, c.h);
    engine::SceneObject& o = engine::SceneObject::Create("Main Camera");
    engine::Camera& camera = o.AddComponent<engine::Camera>();
    o.AddComponent<WidescreenViewport>();
    engine::test::StepFrames(engine, 1);
    const engine::Rect rect = camera.rect();
    EXPECT_NEAR(rect.x, c.rect.x, EPS);
    EXPECT_NEAR(rect.y, c.rect.y, EPS);
    EXPECT_NEAR(rect.width, c.rect.width, EPS);
    EXPECT_NEAR(rect.height, c.rect.height, EPS);
    EXPECT_NEAR(camera.aspect(), 16.0f / 9.0f, EPS);
    // A resize alone changes nothing; the next focus change refits.
    engine::Screen::SetSize(1280, 720);
    engine::test::StepFrames(engine, 1);
    EXPECT_NEAR(camera.rect().height, c.rect.height, EPS);
    engine.SendAppFocus(true);
    EXPECT_NEAR(camera.rect().y, 0.0f, EPS);
    EXPECT_NEAR(camera.rect().height, 1.0f, EPS);
  }
}

}  // namespace
}  // namespace game::test
