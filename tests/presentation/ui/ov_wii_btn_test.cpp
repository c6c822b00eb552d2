/*
 * Checks buttons that are hit by a pointer position under a camera, in a round and a rectangular
 * shape, and a helper that finds their camera by name. A test writes the mouse into m_sample, and
 * each Step hands that sample to the engine's input, after which the buttons may raise their
 * clicks. Each facade passes its shape to a back-end reached through baseWiiBtn, which does the
 * hit test and is the sender of GotClicked.
 */
#include "presentation/ui/ov_wii_btn.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/ov_wii_btn_assign_camera.h"
#include "presentation/ui/ov_wii_rect_btn.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::Vec2;

/// Writes the order of a button's two click events.
struct ClickOrder final : Trackable {
  std::vector<std::string> events;
  EventSender sender = nullptr;
  void OnClicked() { events.push_back("Clicked"); }
  void OnGotClicked(EventSender s, const EventArgs&) {
    events.push_back("GotClicked");
    sender = s;
  }
};

/// A 256 x 256 screen seen by a camera of orthographic size 4 at the origin: 32 pixels per unit, so every
/// world point below falls on an exact pixel.
class WiiBtnTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    m_engine.GetScreen().Resize(256, 256);
    // Input is reached through static calls, so its state outlives a test; it is reset here and
    // again in TearDown.
    engine::Input::Reset();
    // The sample is read when the input stage runs, so a change made by MouseAt takes effect at
    // the next Step and not before.
    m_engine.AddStage(engine::Stage::Input, "test input", [this] { engine::Input::BeginFrame(m_sample); });
    m_cameraObject = &engine::SceneObject::Create("GamepadCamera");
    m_cameraObject->GetTransform().SetPosition({0, 0, -10});
    m_camera = &m_cameraObject->AddComponent<engine::Camera>();
    m_camera->SetOrthographicSize(4);
  }
  void TearDown() override { engine::Input::Reset(); }

  /// A button at the world origin under the camera; `shape` sets its fields before it wakes and makes
  /// its back-end.
  template <class B, class Shape>
  B& MakeButton(const char* name, Shape shape) {
    // Parenting to the camera object lets the button find its camera on an ancestor.
    engine::SceneObject& o = engine::SceneObject::Create(name, m_cameraObject);
    // The parent sits at z = -10, so the button is moved back to the world origin.
    o.GetTransform().SetPosition({0, 0, 0});
    o.SetActive(false);
    B& button = o.AddComponent<B>();
    shape(button);
    o.SetActive(true);
    return button;
  }
  template <class B>
  B& MakeButton(const char* name) {
    return MakeButton<B>(name, [](B&) {});
  }
  void MouseAt(Vec2 world, bool down) {
    // The camera shows 2 x 4 = 8 units over 256 pixels, which gives 32 per unit, with the origin
    // at pixel 128. The point (0.5, 0.25) becomes (144, 136).
    m_sample.mousePosition = {128 + world.x * 32, 128 + world.y * 32};
    m_sample.mouseButtons = down ? 1 : 0;
  }
  /// A press at `world` for one frame, released the next; the clicks it gave.
  int Tap(BaseWiiBtn& button, Vec2 world) {
    // A fresh recorder for each call, so the result does not include earlier taps.
    ClickOrder order;
    button.Clicked().Add(order, &ClickOrder::OnClicked);
    MouseAt(world, true);
    Step();
    // A held button does not click again, so the release gets its own frame and the next tap
    // starts as a new press.
    MouseAt(world, false);
    Step();
    return int(order.events.size());
  }

  engine::DeviceSample m_sample;
  engine::SceneObject* m_cameraObject = nullptr;
  engine::Camera* m_camera = nullptr;
};

TEST_F(WiiBtnTest, ACircleCountsPointsStrictlyInsideItsRadius) {
  OvWiiBtn& button = MakeButton<OvWiiBtn>("Round", [](OvWiiBtn& b) {
    b.m_radius = 1;
    b.m_offset = {0.5f, 0};
  });
  struct Case {
    Vec2 p;
    bool in;
  };
  // The centre is at x = 0.5 with radius 1. The point 1.4 is 0.9 away and inside, while 1.5 is
  // exactly 1 away and outside. The value 0.96875 is 31/32, one pixel short of the edge.
  for (const Case& c : {Case{{1.4f, 0}, true}, Case{{1.5f, 0}, false}, Case{{-0.4f, 0}, true}, Case{{0.5f, 0.96875f}, true},
                        Case{{0.5f, 1}, false}, Case{{0, 0}, true}}) {
    EXPECT_EQ(button.baseWiiBtn().IsInButton(c.p), c.in) << c.p.x << ", " << c.p.y;
  }
}

TEST_F(WiiBtnTest, ARectangleCountsItsEdges) {
  OvWiiRectBtn& button = MakeButton<OvWiiRectBtn>("Square", [](OvWiiRectBtn& b) { b.m_size = {2, 1}; });
  struct Case {
    Vec2 p;
    bool in;
  };
  // A size of 2 x 1 reaches 1 to each side and 0.5 up and down, so the corner (1, 0.5) still
  // counts and 1.01 does not.
  for (const Case& c : {Case{{1, 0.5f}, true}, Case{{-1, -0.5f}, true}, Case{{1.01f, 0}, false}, Case{{0, 0.51f}, false},
                        Case{{0, 0}, true}}) {
    EXPECT_EQ(button.baseWiiBtn().IsInButton(c.p), c.in) << c.p.x << ", " << c.p.y;
  }
}

TEST_F(WiiBtnTest, APressClicksOnceClickedBeforeGotClickedFromTheBackEnd) {
  OvWiiRectBtn& button = MakeButton<OvWiiRectBtn>("Square", [](OvWiiRectBtn& b) { b.m_size = {2, 1}; });
  Step();
  ClickOrder order;
  button.Clicked().Add(order, &ClickOrder::OnClicked);
  button.GotClicked().Add(order, &ClickOrder::OnGotClicked);
  MouseAt({0.5f, 0.25f}, true);
  Step(3);   // held: only the frame it went down counts
  // Clicked comes first here, the reverse of OvWidgetBtn, where GotClicked does. Code that listens
  // to both events cannot assume one order for the two kinds of button.
  EXPECT_EQ(order.events, (std::vector<std::string>{"Clicked", "GotClicked"}));
  EXPECT_EQ(order.sender, SenderOf(button.baseWiiBtn()));
  MouseAt({0.5f, 0.25f}, false);
  Step();
  EXPECT_EQ(Tap(button.baseWiiBtn(), {3, 3}), 0);   // outside
  // This is a corner of the 2 x 1 rectangle, so it also shows that edges count for real mouse
  // input.
  EXPECT_EQ(Tap(button.baseWiiBtn(), {-1, 0.5f}), 1);
}

TEST_F(WiiBtnTest, NothingClicksWithTheControlOffOrTheCameraOff) {
  OvWiiBtn& button = MakeButton<OvWiiBtn>("Round");
  Step();
  button.SetControlEnabled(false);
  EXPECT_EQ(Tap(button.baseWiiBtn(), {0, 0}), 0);
  ClickOrder order;
  button.Clicked().Add(order, &ClickOrder::OnClicked);
  // Click from code respects the control switch as well, so neither route raises an event while it
  // is off.
  button.Click();
  EXPECT_TRUE(order.events.empty());
  button.SetControlEnabled(true);
  m_camera->SetEnabled(false);
  EXPECT_EQ(Tap(button.baseWiiBtn(), {0, 0}), 0);
  m_camera->SetEnabled(true);
  // The same tap now clicks once, which shows that the earlier zeros came from the two switches
  // and not from a missed position.
  EXPECT_EQ(Tap(button.baseWiiBtn(), {0, 0}), 1);
}

TEST_F(WiiBtnTest, ClickFromCodeDispatchesOnBothShapesAndTheDrawingCallsThrow) {
  OvWiiBtn& round = MakeButton<OvWiiBtn>("Round");
  OvWiiRectBtn& square = MakeButton<OvWiiRectBtn>("Square");
  // The casts give both pointers the common base type, which the braced list needs.
  for (OvBaseWiiBtn* button : {static_cast<OvBaseWiiBtn*>(&round), static_cast<OvBaseWiiBtn*>(&square)}) {
    SCOPED_TRACE(button->Object().Name());
    ClickOrder order;
    button->GotClicked().Add(order, &ClickOrder::OnGotClicked);
    button->Click();
    EXPECT_EQ(order.events.size(), 1u);
    // These calls throw NotImplementedError, unlike the toolkit facades, whose refused calls throw
    // NotSupportedError.
    EXPECT_THROW(button->Hide(true), NotImplementedError);
    EXPECT_THROW(button->Unclip(), NotImplementedError);
    EXPECT_THROW(button->SetSize(1, 1), NotImplementedError);
    EXPECT_THROW(button->Init(), NotImplementedError);
    button->SetText("Go");   // stored values
    EXPECT_EQ(button->text(), "Go");
  }
}

TEST_F(WiiBtnTest, SettingNoCameraClearsTheComponentsButTheBackEndKeepsItsOwn) {
  OvWiiBtn& button = MakeButton<OvWiiBtn>("Round");
  EXPECT_EQ(button.baseWiiBtn().camera(), m_camera);   // found on an ancestor
  // The two cameras are separate values: clearing the component's does not reach the back-end, so
  // the tap below still lands.
  button.SetCamera(nullptr);
  EXPECT_EQ(button.m_camera.Get(), nullptr);
  EXPECT_EQ(button.baseWiiBtn().camera(), m_camera);
  EXPECT_EQ(Tap(button.baseWiiBtn(), {0, 0}), 1);
}

TEST_F(WiiBtnTest, TheAssignerTakesTheLastCameraOfItsNameAndStops) {
  // This object has no parent, so there is no ancestor camera to find and the back-end starts
  // without one.
  engine::SceneObject& loose = engine::SceneObject::Create("Loose");
  OvWiiBtn& button = loose.AddComponent<OvWiiBtn>();
  OvWiiBtnAssignCamera& assign = loose.AddComponent<OvWiiBtnAssignCamera>();
  assign.m_cameraNameToAssign = "TVCamera";
  Step(2);
  EXPECT_TRUE(assign.IsEnabled());   // no match yet: tries again every frame
  EXPECT_EQ(button.baseWiiBtn().camera(), nullptr);

  // Both cameras match the name and are made in this order; the later one must win. On a match the
  // assigner sets the camera on the component and its back-end, then disables itself.
  engine::Camera& first = engine::SceneObject::Create("TVCamera").AddComponent<engine::Camera>();
  engine::Camera& second = engine::SceneObject::Create("TVCamera").AddComponent<engine::Camera>();
  Step();
  EXPECT_FALSE(assign.IsEnabled());
  EXPECT_EQ(button.m_camera.Get(), &second);
  EXPECT_EQ(button.baseWiiBtn().camera(), &second);
  EXPECT_NE(&first, &second);
}

}  // namespace
}  // namespace game
