/*
 * Drives key navigation between menu buttons and checks which one ends up selected, highlighted,
 * clicked or heard. The selection is static state of OvUIButtonKeys: a test sets it, steps a
 * frame, holds logical buttons or device keys, steps again and reads it back. A move can come from
 * the selected button's own frame step, fed by HeldButtons, or from the toolkit's OnKey call. Both
 * routes share the stamp of the last frame that took input, so one frame yields one move. A press
 * counts when the button goes down, so holding it must not repeat the action.
 */
#include "presentation/ui/ov_ui_button_keys.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/tweener_kinds.h"
#include "input/buttons/button_input.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/presentation/ui/ui_test_support.h"

namespace game {
namespace {

/// Logical buttons the test holds, frame by frame.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  // Bit mask of ButtonCode values. It keeps its value across frames until a test changes it, so a
  // new press needs a frame with the bit cleared first.
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

/// Menu buttons with key navigation, a scripted button source merged every frame, and the devices fed
/// from m_sample (the toolkit's arrow and Tab keys).
class ButtonKeysTest : public test::CountingAudioTest {
protected:
  void SetUp() override {
    CountingAudioTest::SetUp();
    // Device input is static and outlives a test, so it is cleared here and again in TearDown to
    // keep keys held in one test out of the next.
    engine::Input::Reset();
    // The lambda reads m_sample through the fixture when the stage runs, so a test's change to the
    // sample takes effect at its next Step, not at once.
    m_engine.AddStage(engine::Stage::Input, "test input", [this] { engine::Input::BeginFrame(m_sample); });
    engine::SceneObject& input = engine::SceneObject::Create("input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
  }
  void TearDown() override {
    CountingAudioTest::TearDown();
    engine::Input::Reset();
  }

  // Builds a clickable button with key navigation. Counters are appended in creation order, so
  // m_counters[0] belongs to the first button a test makes. Each counter lives behind a unique_ptr
  // because the button's events are tied to its address, which must not move when the vector
  // grows.
  OvUIButtonKeys& MakeKeys(const std::string& name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    test::StubOvBtn& button = o.AddComponent<test::StubOvBtn>();
    m_counters.emplace_back(std::make_unique<test::ClickCounter>());
    m_counters.back()->Watch(button);
    return o.AddComponent<OvUIButtonKeys>();
  }
  /// A button "A" with a neighbour on each side ("L", "R", "D", "U"); Link sets which sides A points to.
  struct Star {
    OvUIButtonKeys* centre;
    OvUIButtonKeys *left, *right, *down, *up;
    // Writes all four links, setting the unwanted ones to null, so nothing from an earlier table
    // case stays behind.
    void Link(bool toLeft, bool toRight, bool toDown, bool toUp) {
      centre->m_selectOnLeft = toLeft ? left : nullptr;
      centre->m_selectOnRight = toRight ? right : nullptr;
      centre->m_selectOnDown = toDown ? down : nullptr;
      centre->m_selectOnUp = toUp ? up : nullptr;
    }
  };
  // The centre is made first, which makes its click counter m_counters[0].
  Star MakeStar() {
    OvUIButtonKeys& centre = MakeKeys("A");
    OvUIButtonKeys& left = MakeKeys("L");
    OvUIButtonKeys& right = MakeKeys("R");
    OvUIButtonKeys& down = MakeKeys("D");
    OvUIButtonKeys& up = MakeKeys("U");
    return {&centre, &left, &right, &down, &up};
  }
  /// One frame with `codes` held, then one with nothing held.
  void Press(ButtonCode codes) {
    // The empty second frame is what lets the next Press count as a new one. Checks made after
    // this call see the state one frame after the release, so a frame stamp taken during the press
    // is already old by then.
    m_buttons->held = Bits(codes);
    Step();
    m_buttons->held = 0;
    Step();
  }

  HeldButtons* m_buttons = nullptr;
  engine::DeviceSample m_sample;
  std::vector<std::unique_ptr<test::ClickCounter>> m_counters;
};

TEST_F(ButtonKeysTest, ADirectionMovesTheHighlightOneStepAndPlaysTheSoundOfTheButtonLeft) {
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys& b = MakeKeys("B");
  OvUIButtonKeys& c = MakeKeys("C");
  a.m_selectOnRight = &b;
  b.m_selectOnRight = &c;   // B runs after A in the frame and still sees Right pressed
  a.m_selectedSfx = test::MakeTestClip(0.1f, "a-move");
  // Selecting stamps the current frame as having taken input. The Step after it opens a fresh
  // frame, so that the press below is not refused as a second action in the same one.
  OvUIButtonKeys::SetSelectedObject(&a);
  Step();

  m_buttons->held = Bits(ButtonCode::Right);
  Step();
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &b);
  EXPECT_TRUE(b.highlighted());
  EXPECT_FALSE(a.highlighted());
  // One play also shows that the move stopped at B: the sound belongs to A, the button being left,
  // not to the one arrived at.
  EXPECT_EQ(m_audio->plays, 1);
  EXPECT_EQ(OvUIButtonKeys::lastFrameInputReceived(), FrameCount());

  Step();   // still held: no new press
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &b);
  m_buttons->held = 0;
  Step();
  Press(ButtonCode::Right);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &c);
  EXPECT_EQ(m_audio->plays, 1);   // B has no sound of its own
}

TEST_F(ButtonKeysTest, DirectionsAreTriedLeftRightDownUpAndOnesWithoutALinkFallThrough) {
  struct Case {
    const char* name;
    ButtonCode pressed;
    bool left, right, down, up;   // which links are set
    const char* selected;
  };
  // In the fourth case Left and Right go down together while the left link is null: Left is tried
  // first, finds no target, and Right then moves to "R". In the last case Up has a link, so the
  // move uses up the frame and Ok does not click.
  const Case cases[] = {
      {"left beats right", ButtonCode::Left | ButtonCode::Right, true, true, true, true, "L"},
      {"right beats down", ButtonCode::Right | ButtonCode::Down, true, true, true, true, "R"},
      {"down beats up", ButtonCode::Down | ButtonCode::Up, true, true, true, true, "D"},
      {"left without a link falls to right", ButtonCode::Left | ButtonCode::Right, false, true, true, true, "R"},
      {"only unlinked directions: stays", ButtonCode::Left | ButtonCode::Up, false, true, true, false, "A"},
      {"ok is not taken after a move", ButtonCode::Up | ButtonCode::Ok, true, true, true, true, "U"},
  };
  Star star = MakeStar();
  OvUIButtonKeys& a = *star.centre;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    star.Link(c.left, c.right, c.down, c.up);
    // The previous case usually ended on a neighbour, so the selection goes back to the centre
    // before the next press.
    OvUIButtonKeys::SetSelectedObject(&a);
    Step();
    Press(c.pressed);
    // Must be an ASSERT: the next line dereferences the selection, and a null one would crash the
    // run instead of failing the case.
    ASSERT_NE(OvUIButtonKeys::selectedObject(), nullptr);
    EXPECT_EQ(OvUIButtonKeys::selectedObject()->Name(), c.selected);
  }
  // Counter 0 belongs to the centre "A". It must still be zero although one of the cases pressed
  // Ok while A was selected.
  EXPECT_EQ(m_counters[0]->clicked, 0);
}

TEST_F(ButtonKeysTest, OkClicksTheSelectedButtonOnceAndNoOtherButtonActsThatFrame) {
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys& b = MakeKeys("B");
  b.m_selectOnLeft = &a;
  OvUIButtonKeys::SetSelectedObject(&a);
  Step();
  // Ok stays down over two frames and is released in the third. The click belongs to the first
  // frame alone, which is why the counts below are 1 and not 2.
  m_buttons->held = Bits(ButtonCode::Ok);
  Step();
  Step();   // held on: one press, one click
  m_buttons->held = 0;
  Step();
  EXPECT_EQ(m_counters[0]->clicked, 1);
  EXPECT_EQ(m_counters[0]->gotClicked, 1);
  EXPECT_EQ(m_counters[1]->clicked, 0);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &a);
}

TEST_F(ButtonKeysTest, AClickThatMovesTheSelectionDoesNotLetTheNewButtonTakeTheSameOk) {
  // A menu button whose click opens the next page and selects its first button: that button steps
  // later in the same frame and still sees Ok pressed, but must not click as well.
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys& b = MakeKeys("B");
  OvUIButtonKeys& c = MakeKeys("C");
  b.m_selectOnRight = &c;
  struct OpensNextPage final : Trackable {
    OvUIButtonKeys* next = nullptr;
    void Open() { OvUIButtonKeys::SetSelectedObject(next); }
  } opener;
  // In the first frame A finds no right link, takes Ok and clicks, and the handler selects B. B
  // then runs with Ok and Right both freshly pressed and owns a link to C, so without the
  // one-action-per-frame rule it could move to C or click itself.
  opener.next = &b;
  a.GetComponent<test::StubOvBtn>()->Clicked().Add(opener, &OpensNextPage::Open);
  OvUIButtonKeys::SetSelectedObject(&a);
  Step();

  m_buttons->held = Bits(ButtonCode::Ok | ButtonCode::Right);   // A has no link to the right: Ok acts
  Step();
  EXPECT_EQ(m_counters[0]->clicked, 1);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &b);
  EXPECT_EQ(m_counters[1]->clicked, 0);
  Step();   // held on: no new press for B either
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &b);
  EXPECT_EQ(m_counters[1]->clicked, 0);
  m_buttons->held = 0;
  Step();
  // After a frame with nothing held, Ok is a new press, and B, still selected, now clicks for the
  // first time while A's count stays at 1.
  Press(ButtonCode::Ok);
  EXPECT_EQ(m_counters[1]->clicked, 1);
  EXPECT_EQ(m_counters[0]->clicked, 1);
}

TEST_F(ButtonKeysTest, ADisabledOrInactiveSelectedButtonDoesNotNavigate) {
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys& b = MakeKeys("B");
  a.m_selectOnRight = &b;
  OvUIButtonKeys::SetSelectedObject(&a);
  // Disabling the component leaves the selection on it; it merely stops reacting. Press also
  // releases the button again, so no held Right is waiting when the component is enabled later.
  a.SetEnabled(false);
  Press(ButtonCode::Right);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &a);
  a.SetEnabled(true);
  // The second way to be out of action: the component is enabled here, but its object is inactive,
  // so the selected button must not click on Ok.
  a.Object().SetActive(false);
  Press(ButtonCode::Ok);
  EXPECT_EQ(m_counters[0]->clicked, 0);
  a.Object().SetActive(true);
  Press(ButtonCode::Right);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &b);
}

TEST_F(ButtonKeysTest, TheHighlightFollowsSelectionOrOverride) {
  struct Case {
    const char* name;
    bool selected, override;
    bool highlighted;
  };
  const Case cases[] = {
      {"neither", false, false, false},
      {"override alone", false, true, true},
      {"selected alone", true, false, true},
      {"both", true, true, true},
  };
  // Takes the selection in the unselected cases, so that "keys" loses its highlight to another
  // button rather than to an empty selection.
  OvUIButtonKeys& other = MakeKeys("other");
  OvUIButtonKeys& keys = MakeKeys("keys");
  engine::ui::AlphaTweener& tween = keys.Object().AddComponent<engine::ui::AlphaTweener>();
  keys.m_tweenTarget = &tween;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OvUIButtonKeys::SetSelectedObject(c.selected ? &keys : &other);
    keys.SetHighlightOverride(c.override);
    EXPECT_EQ(keys.highlighted(), c.highlighted);
    // The tween must run forward when the button lights up and in reverse when it goes dark, so it
    // has to agree with highlighted() in all four combinations.
    EXPECT_EQ(tween.direction(), c.highlighted ? engine::ui::TweenDirection::Forward : engine::ui::TweenDirection::Reverse);
    // Leaving the button keeps the highlight only under the override.
    OvUIButtonKeys::SetSelectedObject(&other);
    // With "both", moving the selection away still leaves the highlight on because the override
    // holds; with "selected alone" it goes out at once.
    EXPECT_EQ(keys.highlighted(), c.override);
  }
}

TEST_F(ButtonKeysTest, SelectingNoneClearsTheHighlightAndStampsTheFrame) {
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys::SetSelectedObject(&a);
  // Moves the frame count on, so the stamp left by the selection above is out of date and the last
  // check can pass only through the stamp set by clearing.
  Step(3);
  OvUIButtonKeys::ClearSelection();
  EXPECT_FALSE(a.highlighted());
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), nullptr);
  EXPECT_EQ(OvUIButtonKeys::lastFrameInputReceived(), FrameCount());
}

TEST_F(ButtonKeysTest, SelectAndIsSelectedGoThroughTheComponentsObject) {
  OvUIButtonKeys& a = MakeKeys("A");
  test::StubOvBtn& button = *a.GetComponent<test::StubOvBtn>();
  engine::SceneObject& bare = engine::SceneObject::Create("bare");
  // Has a button but no OvUIButtonKeys beside it, which makes it a component that cannot be
  // selected.
  engine::Component& lonely = bare.AddComponent<test::StubOvBtn>();
  EXPECT_FALSE(OvUIButtonKeys::IsSelected(&button));
  // Takes any component and finds the key navigation on the same object, so passing the button
  // selects its sibling "a".
  OvUIButtonKeys::Select(&button);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &a);
  EXPECT_TRUE(OvUIButtonKeys::IsSelected(&button));
  OvUIButtonKeys::Select(&lonely);   // no key navigation there: nothing changes
  OvUIButtonKeys::Select(nullptr);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &a);
  EXPECT_FALSE(OvUIButtonKeys::IsSelected(&lonely));
  EXPECT_FALSE(OvUIButtonKeys::IsSelected(nullptr));
}

TEST_F(ButtonKeysTest, EnablingSelectsAStartButtonOnlyWhenNothingIsSelectedAndDestroyingDeselects) {
  engine::SceneObject& o = engine::SceneObject::Create("start");
  // Keeps the component from being enabled while it is added. The flag must be set before that
  // moment, since the start selection is made on enabling.
  o.SetActive(false);
  OvUIButtonKeys& start = o.AddComponent<OvUIButtonKeys>();
  start.m_startsSelected = true;
  engine::SceneObject& second = engine::SceneObject::Create("second");
  second.SetActive(false);
  OvUIButtonKeys& later = second.AddComponent<OvUIButtonKeys>();
  later.m_startsSelected = true;

  o.SetActive(true);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &start);
  // A start button that appears later must not take the selection from the current one, so "start"
  // stays selected.
  second.SetActive(true);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &start);
  EXPECT_FALSE(later.highlighted());

  // The selection is a static raw pointer, so destroying its button has to clear it, or later
  // reads would follow a dangling pointer.
  engine::DestroyNow(o);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), nullptr);
}

TEST_F(ButtonKeysTest, AToolkitClickSelectsTheButtonNamedForIt) {
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys& b = MakeKeys("B");
  // No target is set yet, so the click selects nothing, not even the clicked button itself. With a
  // target set, the click still has no effect while the component is disabled.
  a.OnClick();
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), nullptr);
  a.m_selectOnClick = &b;
  a.SetEnabled(false);
  a.OnClick();
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), nullptr);
  a.SetEnabled(true);
  a.OnClick();
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &b);
}

TEST_F(ButtonKeysTest, TabWalksTheLinksInItsOrderAndShiftTurnsItAround) {
  struct Case {
    const char* name;
    bool shift;
    bool left, right, down, up;
    const char* selected;
  };
  // Tab tries right, down, up, left; Shift reverses that to left, up, down, right. For example,
  // with right unlinked Tab takes "D", while Shift and Tab with left unlinked take "U".
  const Case cases[] = {
      {"tab: right first", false, true, true, true, true, "R"},
      {"tab: then down", false, true, false, true, true, "D"},
      {"tab: then up", false, true, false, false, true, "U"},
      {"tab: left last", false, true, false, false, false, "L"},
      {"shift tab: left first", true, true, true, true, true, "L"},
      {"shift tab: then up", true, false, true, true, true, "U"},
      {"shift tab: then down", true, false, true, true, false, "D"},
      {"shift tab: right last", true, false, true, false, false, "R"},
      {"no links: stays", false, false, false, false, false, "A"},
  };
  Star star = MakeStar();
  OvUIButtonKeys& a = *star.centre;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    star.Link(c.left, c.right, c.down, c.up);
    m_sample.keys.reset();
    // Shift is read from the device state, not passed to OnKey, so the Step below has to feed the
    // sample in before the key is sent.
    m_sample.keys.set(std::size_t(engine::KeyCode::LeftShift), c.shift);
    Step();
    OvUIButtonKeys::SetSelectedObject(&a);
    OvUIButtonKeys::SetLastFrameInputReceived(0);   // a fresh frame for the key
    a.OnKey(engine::KeyCode::Tab);
    EXPECT_EQ(OvUIButtonKeys::selectedObject()->Name(), c.selected);
  }
}

TEST_F(ButtonKeysTest, ToolkitArrowsAndTheButtonsTogetherMoveOncePerFrame) {
  // The toolkit sends every arrow that went down to the object it holds selected, before any button's
  // frame step; A stays the toolkit's selection while the highlight moves on.
  engine::SceneObject& cameraObject = engine::SceneObject::Create("UICamera");
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<engine::ui::PointerEvents>();
  OvUIButtonKeys& a = MakeKeys("A");
  OvUIButtonKeys& r = MakeKeys("R");
  OvUIButtonKeys& d = MakeKeys("D");
  OvUIButtonKeys& far = MakeKeys("far");
  a.m_selectOnRight = &r;
  a.m_selectOnDown = &d;
  // This link is there to expose a second move: if Down went to D and Right were then applied as
  // well in the same frame, the highlight would end on "far".
  d.m_selectOnRight = &far;
  // The toolkit's selection and the highlight are separate. The toolkit sends its keys to the
  // first, while the frame step acts on the second, and here both start on A.
  engine::ui::PointerEvents::SetSelectedObject(&a.Object());
  OvUIButtonKeys::SetSelectedObject(&a);
  Step();

  m_sample.keys.set(std::size_t(engine::KeyCode::Right));
  m_sample.keys.set(std::size_t(engine::KeyCode::Down));
  m_buttons->held = Bits(ButtonCode::Right);   // the keyboard source reports the same press
  Step();
  // The toolkit sends Down before Right: Down moves, and neither Right nor the buttons move again.
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &d);
  m_sample.keys.reset();
  m_buttons->held = 0;
  Step();
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &d);
}

TEST_F(ButtonKeysTest, AToolkitArrowTheClickedButtonHasNoLinkForIsLeftToTheHighlight) {
  // The mouse clicked "clicked" (so the toolkit sends it the arrows) and then the highlight moved to
  // "lit", as the map's Zoom button and its zone outlines do. The arrow goes down on the keyboard, which
  // the button source also reports.
  struct Case {
    const char* name;
    bool clickedLinksDown;
    const char* selected;
  };
  const Case cases[] = {
      {"no link on the clicked button: the highlight moves by its own", false, "below lit"},
      {"a link on the clicked button: that one is taken, once", true, "below clicked"},
  };
  engine::SceneObject& cameraObject = engine::SceneObject::Create("UICamera");
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<engine::ui::PointerEvents>();
  OvUIButtonKeys& clicked = MakeKeys("clicked");
  OvUIButtonKeys& belowClicked = MakeKeys("below clicked");
  OvUIButtonKeys& lit = MakeKeys("lit");
  OvUIButtonKeys& belowLit = MakeKeys("below lit");
  lit.m_selectOnDown = &belowLit;
  // Catches a double move in the second case: if the button source also acted after the toolkit
  // had moved to "below clicked", this link would carry the highlight on to "below lit".
  belowClicked.m_selectOnDown = &belowLit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicked.m_selectOnDown = c.clickedLinksDown ? &belowClicked : nullptr;
    // Both selections are set again for each case, because the previous one moved the highlight.
    // They differ on purpose: the arrow reaches "clicked" while "lit" holds the highlight.
    engine::ui::PointerEvents::SetSelectedObject(&clicked.Object());
    OvUIButtonKeys::SetSelectedObject(&lit);
    Step();
    m_sample.keys.set(std::size_t(engine::KeyCode::Down));
    m_buttons->held = Bits(ButtonCode::Down);
    Step();
    EXPECT_EQ(OvUIButtonKeys::selectedObject()->Name(), c.selected);
    // Releasing both the key and the logical button for a frame makes the next case's Down a new
    // press on both routes.
    m_sample.keys.reset();
    m_buttons->held = 0;
    Step();
  }
}

}  // namespace
}  // namespace game
