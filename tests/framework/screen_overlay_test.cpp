/*
 * Tests the screen overlay and the loading screens: where they stand, when they show and how they
 * are replaced once destroyed. An overlay is made on first use through ScreenOverlay::impl() and
 * then follows the camera named in a BECOME_TOP_CAMERA notification, so whether a camera exists
 * before that first call changes the outcome. Fades are driven by hand through StartTransition and
 * UpdateTransition, with times passed in instead of engine frames. Loading screens are tested with
 * the fixture content, which has no LoadingScreen template.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_types.h"
#include "framework/notifications/notification_bus.h"
#include "framework/overlay/loading_screen.h"
#include "framework/overlay/screen_overlay.h"
#include "framework/startup/register_app_flow_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Color;
using engine::SceneObject;

// Compares only red and alpha; a difference in green or blue goes unnoticed.
void ExpectColor(Color actual, Color expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

/// An easing that overshoots both ends.
float Overshoot(float, float, float elapsed, float duration) { return elapsed < duration ? -0.5f : 1.5f; }

class OverlayTest : public engine::test::EngineTest {
protected:
  OverlayTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/appflow";
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterRenderTypes(registry);
    RegisterAppFlowTypes(registry);
  }
  // Each call makes another object with the same name and tag, so a test can have several and tell
  // them apart by z. The near plane of 0.3 enters into the expected overlay positions.
  engine::Camera& MainCamera(float z) {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.SetLayer(8);
    o.GetTransform().SetPosition(engine::Vec3{0, 0, z});
    engine::Camera& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    camera.SetNearClipPlane(0.3f);
    return camera;
  }
  // The first call creates the overlay, so tests that want it placed at once make a camera
  // beforehand. The cast throws if the implementation is of another type.
  SimpleTextureScreenOverlay& Overlay() { return dynamic_cast<SimpleTextureScreenOverlay&>(ScreenOverlay::impl()); }
};

TEST_F(OverlayTest, TheOverlayStandsInFrontOfTheMainCameraAndIgnoresBodiesThatAreNoCamera) {
  MainCamera(-10.0f);
  SimpleTextureScreenOverlay& overlay = Overlay();
  EXPECT_TRUE(overlay.Object().IsPersistent());
  // The quad stands 5 percent beyond the near plane so that it is not clipped: -10 + 0.3 * 1.05 =
  // -9.685.
  EXPECT_NEAR(overlay.GetTransform().Position().z, -10.0f + 0.3f * 1.05f, 1e-5f);
  EXPECT_EQ(overlay.quad()->Object().Layer(), 8);
  ExpectColor(overlay.TintColor(), SimpleTextureScreenOverlay::OVERLAY_ON);

  const engine::Vec3 before = overlay.GetTransform().Position();
  overlay.StartService();   // a second start changes nothing
  // One child means that the second StartService did not make another quad.
  EXPECT_EQ(overlay.Object().GetTransform().ChildCount(), 1u);
  // The body is a number and not a camera, so the overlay has to stay where it was.
  NotificationBus::SendWithBody(AppNotifications::BECOME_TOP_CAMERA, 42.0);
  EXPECT_EQ(overlay.GetTransform().Position().z, before.z);

  engine::Camera& top = MainCamera(-20.0f);
  NotificationBus::SendWithBody(AppNotifications::BECOME_TOP_CAMERA, engine::Ref<engine::Camera>(top));
  EXPECT_NEAR(overlay.GetTransform().Position().z, -20.0f + 0.3f * 1.05f, 1e-5f);

  overlay.Hide(true);
  // The static calls and the instance share one state: hiding through the object shows up here,
  // and DisplayOverlay reveals the same object.
  EXPECT_TRUE(ScreenOverlay::IsHidden());
  ScreenOverlay::DisplayOverlay(true);
  EXPECT_FALSE(overlay.isHidden());
}

// With no camera to stand in front of, the overlay starts hidden. The first BECOME_TOP_CAMERA with
// a real camera shows it without a separate display call.
TEST_F(OverlayTest, WithoutACameraTheQuadWaitsHiddenForTheFirstTopCamera) {
  SimpleTextureScreenOverlay& overlay = Overlay();
  EXPECT_TRUE(overlay.IsHidden());
  engine::Camera& camera = MainCamera(-10.0f);
  NotificationBus::SendWithBody(AppNotifications::BECOME_TOP_CAMERA, engine::Ref<engine::Camera>(camera));
  EXPECT_FALSE(overlay.IsHidden());
}

TEST_F(OverlayTest, ADestroyedOverlayStopsListeningAndTheNextCallMakesAFreshOne) {
  engine::Camera& camera = MainCamera(-10.0f);
  SimpleTextureScreenOverlay& first = Overlay();
  engine::Ref<engine::Component> firstRef(&first);
  engine::DestroyNow(first.Object());
  ASSERT_FALSE(firstRef.IsAlive());
  // Its camera handler went with it: a new top camera reaches nothing dead.
  NotificationBus::SendWithBody(AppNotifications::BECOME_TOP_CAMERA, engine::Ref<engine::Camera>(camera));

  SimpleTextureScreenOverlay& second = Overlay();   // dead counts as unset
  // Compared through refs, since a new component could be given the address of the destroyed one.
  EXPECT_FALSE(engine::Ref<engine::Component>(&second) == firstRef);
  EXPECT_TRUE(second.Object().IsPersistent());
  EXPECT_NEAR(second.GetTransform().Position().z, -10.0f + 0.3f * 1.05f, 1e-5f);
  ScreenOverlay::DisplayOverlay(true);
  EXPECT_FALSE(second.IsHidden());
}

TEST_F(OverlayTest, AnOverlayCameraTakesTheOverlayAtItsFirstFrame) {
  MainCamera(-10.0f);
  SimpleTextureScreenOverlay& overlay = Overlay();
  engine::Camera& menu = MainCamera(-30.0f);
  menu.Object().SetLayer(12);
  menu.Object().AddComponent<ScreenOverlayCamera>();
  EXPECT_NEAR(overlay.GetTransform().Position().z, -10.0f + 0.3f * 1.05f, 1e-5f);   // not before its first frame
  // The added component needs this frame to act. The overlay then moves to -30 + 0.315 = -29.685
  // and takes over the menu camera's layer 12.
  Step();
  EXPECT_NEAR(overlay.GetTransform().Position().z, -30.0f + 0.3f * 1.05f, 1e-5f);
  EXPECT_EQ(overlay.quad()->Object().Layer(), 12);
}

TEST_F(OverlayTest, FadesClampOvershootAndTheSimpleFadeInEndsHidden) {
  MainCamera(-10.0f);
  SimpleTextureScreenOverlay& overlay = Overlay();
  auto fade = overlay.PrepareFadeIn(1.0f);
  // Gives -0.5 until the duration is over and 1.5 at the end. Clamped to the range 0 to 1 these
  // become the exact OFF and ON colours; unclamped they would lie outside both.
  fade->WithEasingFunction(&Overshoot);
  fade->StartTransition(0.0f, false);
  EXPECT_FALSE(overlay.IsHidden());   // shown from the start of the fade
  fade->UpdateTransition(0.5f, 0.5f);
  ExpectColor(overlay.TintColor(), SimpleTextureScreenOverlay::OVERLAY_OFF);
  fade->UpdateTransition(1.0f, 0.5f);
  ExpectColor(overlay.TintColor(), SimpleTextureScreenOverlay::OVERLAY_ON);
  EXPECT_TRUE(fade->isTransitionComplete());
  // The simple fade in hides the overlay when it completes, even though the tint has just reached
  // OVERLAY_ON.
  EXPECT_TRUE(overlay.IsHidden());
}

TEST_F(OverlayTest, TheCameraLoadingScreenDisplaysAfterAFadeInAndHidesAfterAFadeOut) {
  auto& screen = SceneObject::Create("LoadingScreen").AddComponent<CameraAndTextureLoadingScreenSpiImpl>();
  ASSERT_NE(screen.overlayCamera(), nullptr);
  // The layer is 31 by default, and the mask has only that bit, so this camera draws the loading
  // quad and nothing on other layers.
  EXPECT_EQ(screen.overlayCamera()->cullingMask(), 1u << 31);
  EXPECT_EQ(screen.quad()->Object().Layer(), 31);
  struct Case { const char* name; bool in; bool shown; };
  // The order matters: the fade out starts from the shown state that the fade in left behind, so
  // its result is a real change.
  for (const Case& c : {Case{"in", true, true}, Case{"out", false, false}}) {
    SCOPED_TRACE(c.name);
    TransitionPtr fade = c.in ? screen.PrepareFadeIn(0.5f) : screen.PrepareFadeOut(0.5f);
    fade->StartTransition(0.0f, false);
    // Elapsed time equals the 0.5 s duration, so this single update completes the fade.
    fade->UpdateTransition(0.5f, 0.5f);
    EXPECT_EQ(screen.quad()->enabled(), c.shown);
    EXPECT_EQ(screen.overlayCamera()->enabled(), c.shown);
  }

  // Layer 0: the camera keeps the mask every new camera gets.
  const std::uint32_t defaultMask = SceneObject::Create("Plain").AddComponent<engine::Camera>().cullingMask();
  // Created asleep so that overlayLayer can be changed before the component wakes and sets up its
  // camera. WakeTree then runs that setup with layer 0.
  SceneObject& asleep = m_engine.CreateObjectAsleep("Layer0");
  auto& zero = asleep.AddComponent<CameraAndTextureLoadingScreenSpiImpl>();
  zero.overlayLayer = 0;
  m_engine.WakeTree(asleep);
  ASSERT_NE(zero.overlayCamera(), nullptr);
  EXPECT_EQ(zero.overlayCamera()->cullingMask(), defaultMask);
}

// Without a template the implementation object still exists and can be used, but created() is
// false and an error is logged. Destroying it makes the next impl() call build another.
TEST_F(OverlayTest, AMissingLoadingScreenTemplateIsLoggedAndADestroyedOneIsMadeAfresh) {
  engine::test::LogCapture logs;
  LoadingScreenSpi& first = LoadingScreen::impl();
  auto& impl = dynamic_cast<SceneObjectLoadingScreenSpiImpl&>(first);
  EXPECT_FALSE(impl.created());
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "no loading screen template at resource 'LoadingScreen'"));
  LoadingScreen::Display(false);
  // Display(false) switches off the implementation's own object, so it works even though no screen
  // was created from a template.
  EXPECT_FALSE(impl.Object().ActiveSelf());
  engine::Ref<engine::Component> firstRef(&impl);
  LoadingScreen::DestroyLoadingScreen();
  Step();
  EXPECT_FALSE(firstRef.IsAlive());
  auto& second = dynamic_cast<SceneObjectLoadingScreenSpiImpl&>(LoadingScreen::impl());   // dead counts as unset
  EXPECT_FALSE(engine::Ref<engine::Component>(&second) == firstRef);
  EXPECT_TRUE(second.Object().IsPersistent());
}

}  // namespace
}  // namespace game
