/*
 * Checks the camera's conversions between world, viewport and screen space, its choice of main
 * camera and drawing order, and how it copes with unusable settings. Viewport points run from 0 to
 * 1 across the camera's rectangle, screen points are pixels, and in both the z value is the
 * distance in front of the camera. The orthographic size is half the visible height, and the width
 * follows from the aspect. An unusable size or aspect makes conversions return the camera's
 * position and frames come out empty.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math/quat.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class CameraTest : public RenderTest {};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The rectangle is given in fractions of the screen, so the aspect comes from the pixels it covers
// and not from the whole screen.
struct ConversionCase {
  const char* name;
  int screenW, screenH;
  Vec3 position;
  float rollDegrees;   // about the forward axis
  float size;
  Rect viewport;
  // One known pair: this viewport point lands on this world point.
  Vec3 viewportPoint;
  Vec3 worldPoint;
};

TEST_F(CameraTest, ConversionsRoundTripWithDepthKept) {
  // For "centred", the viewport's top right corner lies 5 up and 5 * 16/9 to the right, and depth
  // 10 from z = -10 lands on z = 0. The letterbox covers 768 * 0.75 = 576 rows, and 1024 / 576 is
  // 16/9 again. In the rolled case the right edge is 1 unit from the centre (1, 1), and the
  // quarter turn makes that direction point up, giving (1, 2).
  const ConversionCase cases[] = {
      {"centred", 320, 180, {0, 0, -10}, 0, 5, {0, 0, 1, 1}, {1, 1, 10}, {5 * 16.0f / 9.0f, 5, 0}},
      {"offset", 320, 180, {12, -3, -10}, 0, 2, {0, 0, 1, 1}, {0, 0.5f, 4}, {12 - 2 * 16.0f / 9.0f, -3, -6}},
      {"letterbox 1024x768", 1024, 768, {0, 0, -10}, 0, 5, {0, 0.125f, 1, 0.75f}, {0, 0, 10},
       {-5 * 16.0f / 9.0f, -5, 0}},
      {"rolled a quarter turn", 200, 200, {1, 1, -10}, 90, 1, {0, 0, 1, 1}, {1, 0.5f, 10}, {1, 2, 0}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.screenW, c.screenH);
    Camera& cam = AddCamera(c.name, 0, 0, c.size);
    cam.Object().GetTransform().SetPosition(c.position);
    cam.Object().GetTransform().SetRotation(Quat::Euler(0, 0, c.rollDegrees));
    cam.SetRect(c.viewport);

    EXPECT_TRUE(ApproxEqual(cam.ViewportToWorldPoint(c.viewportPoint), c.worldPoint, 1e-4f));
    EXPECT_TRUE(ApproxEqual(cam.WorldToViewportPoint(c.worldPoint), c.viewportPoint, 1e-5f));
    // Round trips through every space keep x, y and the depth.
    const Vec3 screen{37.0f, 91.5f, 3.25f};
    EXPECT_TRUE(ApproxEqual(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen, 1e-3f));
    EXPECT_TRUE(ApproxEqual(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screen)), screen, 1e-4f));
    const Vec3 world{-1.5f, 2.25f, 7.0f};
    const Vec3 back = cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world));
    EXPECT_TRUE(ApproxEqual(back, world, 1e-4f));
    // Rays start on the near plane and run along forward.
    const CameraRay ray = cam.ScreenPointToRay(screen);
    EXPECT_NEAR(cam.WorldToViewportPoint(ray.origin).z, cam.nearClipPlane(), 1e-4f);
    // The roll turns the camera about its own forward axis, so forward stays (0, 0, 1) in each
    // case.
    EXPECT_TRUE(ApproxEqual(ray.direction, Vec3{0, 0, 1}, 1e-5f));
    // The camera is removed before the next case sets another screen size and adds its own.
    DestroyNow(cam.Object());
  }
}

TEST_F(CameraTest, LetterboxViewportMapsItsCornersAndFollowsItsAspect) {
  Screen::SetSize(1024, 768);
  Camera& cam = AddCamera("Main");
  cam.SetRect({0, 0.125f, 1, 0.75f});
  EXPECT_EQ(cam.pixelWidth(), 1024);
  EXPECT_EQ(cam.pixelHeight(), 576);
  EXPECT_FLOAT_EQ(cam.aspect(), 1024.0f / 576.0f);
  // The band starts at 768 * 0.125 = 96 pixels and ends at 96 + 576 = 672, so these two pixels are
  // its exact corners.
  EXPECT_TRUE(ApproxEqual(cam.ScreenToViewportPoint({0, 96, 0}), Vec3{0, 0, 0}));
  EXPECT_TRUE(ApproxEqual(cam.ScreenToViewportPoint({1024, 672, 0}), Vec3{1, 1, 0}));
  // A set aspect overrides the computed one until ResetAspect makes the camera follow its
  // rectangle again.
  cam.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.aspect(), 1024.0f / 576.0f);
}

TEST_F(CameraTest, InvalidSizeOrAspectConvertsToThePositionAndDrawsNothing) {
  LogCapture log;
  Camera& cam = AddCamera("Broken", 3, 4, 0.0f);
  // The sprite sits right in front of the camera, so an empty frame can only be due to the
  // camera's settings.
  AddSprite("Visible", {3, 4, 0});
  const float bad[] = {0.0f, -1.0f, NAN, INFINITY};
  for (float size : bad) {
    SCOPED_TRACE(size);
    cam.SetOrthographicSize(size);
    const Vec3 p = cam.ViewportToWorldPoint({0.25f, 0.75f, 2.0f});
    EXPECT_TRUE(Finite(p));
    EXPECT_TRUE(ApproxEqual(p, Vec3{3, 4, -10}));
    // The fallback is the same in both directions: even a viewport result is the camera's world
    // position.
    EXPECT_TRUE(ApproxEqual(cam.WorldToViewportPoint({1, 1, 1}), Vec3{3, 4, -10}));
    EXPECT_TRUE(Finite(cam.ScreenToWorldPoint({10, 10, 0})));
    // The bad size is stored as given and not corrected. NaN is unequal to itself and needs its
    // own check.
    EXPECT_TRUE(std::isnan(size) ? std::isnan(cam.orthographicSize()) : cam.orthographicSize() == size);
    EXPECT_TRUE(Frame().ItemNames().empty());
  }
  // A valid size is restored first so that the zero aspect alone is to blame for the next empty
  // frame.
  cam.SetOrthographicSize(5.0f);
  cam.SetAspect(0.0f);
  EXPECT_TRUE(Finite(cam.ViewportToWorldPoint({1, 1, 0})));
  EXPECT_TRUE(Frame().ItemNames().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning per camera";
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllCamerasFollowDepth) {
  // Created first but without the main tag, so being the oldest camera is not enough to become
  // main.
  Camera& untagged = AddCamera("Untagged", 0, 0, 5, false);
  Camera& first = AddCamera("First");
  Camera& second = AddCamera("Second");
  EXPECT_EQ(Camera::main().Get(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main().Get(), &second);
  second.Object().SetActive(false);
  // The remaining enabled camera is untagged, so there is no main camera at all, rather than a
  // substitute.
  EXPECT_EQ(Camera::main().Get(), nullptr);
  second.Object().SetActive(true);
  first.SetEnabled(true);

  // The largest finite float serves as a depth here and must sort last without overflowing.
  untagged.SetDepth(3.4028235e38f);
  first.SetDepth(-1.0f);
  second.SetDepth(-1.0f);
  const std::vector<Camera*> all = Camera::allCameras();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], &first);   // tie with Second: creation order
  EXPECT_EQ(all[1], &second);
  EXPECT_EQ(all[2], &untagged);
}

// The request is remembered, so orthographic() answers false, but drawing goes on as before. The
// second identical call adds no second warning.
TEST_F(CameraTest, PerspectiveRequestWarnsAndStillDrawsOrthographically) {
  LogCapture log;
  Camera& cam = AddCamera("Main");
  AddSprite("Thing", {0, 0, 0});
  cam.SetOrthographic(false);
  cam.SetOrthographic(false);
  EXPECT_FALSE(cam.orthographic());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Frame().ItemNames(), std::vector<std::string>{"Thing"});
}

}  // namespace
}  // namespace engine::test
