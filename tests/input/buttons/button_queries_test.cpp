/*
 * Checks the button queries frame by frame, mostly from tables whose rows set a fake source's
 * mask, run a Step and compare the answers. In a frame table the mask merged for one row is the
 * previous mask of the next, so the order of rows matters. Sources, masks, the physics-step test
 * and the prompt kind are reached through static calls and carry over from row to row.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "input/buttons/button_input.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr std::uint32_t LEFT = Bits(ButtonCode::Left);
constexpr std::uint32_t RIGHT = Bits(ButtonCode::Right);
constexpr std::uint32_t JUMP = Bits(ButtonCode::Jump);
constexpr std::uint32_t RUN = Bits(ButtonCode::Run);
constexpr std::uint32_t OK = Bits(ButtonCode::Ok);

/// A source whose held buttons the test sets; it counts how often it is read.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  int reads = 0;
  std::uint32_t GetButtons() override {
    ++reads;
    return held;
  }
};

class ButtonQueriesTest : public engine::test::EngineTest {
protected:
  HeldButtons& AddSource(const char* name) {
    HeldButtons& s = engine::SceneObject::Create(name).AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(s);
    return s;
  }
};

TEST_F(ButtonQueriesTest, HeldPressedAndReleasedOfACombinedMaskFrameByFrame) {
  HeldButtons& pad = AddSource("pad");
  const ButtonCode leftJump = ButtonCode::Left | ButtonCode::Jump;
  struct Frame {
    const char* name;
    std::uint32_t held;
    bool get, down, up;   // of Left | Jump
  };
  // A press needs both bits held now and neither in the frame before; a release is the reverse. In
  // row three the mask goes from LEFT to LEFT | JUMP, so LEFT is not new and down stays false.
  // Going from LEFT | JUMP | OK to OK drops both bits in one frame, so up is true.
  const Frame frames[] = {
      {"nothing held", 0, false, false, false},
      {"left first", LEFT, false, false, false},
      {"jump a frame later: never a press", LEFT | JUMP, true, false, false},
      {"both held on", LEFT | JUMP, true, false, false},
      {"partial release", LEFT, false, false, false},
      {"the rest released: not all were held", 0, false, false, false},
      {"both together", LEFT | JUMP, true, true, false},
      {"held: pressed only once", LEFT | JUMP | OK, true, false, false},
      {"both released together", OK, false, false, true},
      {"released stays released", 0, false, false, false},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    pad.held = f.held;
    Step();
    EXPECT_EQ(ButtonInput::GetButton(leftJump), f.get);
    EXPECT_EQ(ButtonInput::GetButtonDown(leftJump), f.down);
    EXPECT_EQ(ButtonInput::GetButtonUp(leftJump), f.up);
    // A second round of queries in the same frame answers the same.
    EXPECT_EQ(ButtonInput::GetButtonDown(leftJump), f.down);
    EXPECT_EQ(ButtonInput::GetButtonUp(leftJump), f.up);
    // The empty mask asks for nothing and always holds.
    EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::None));
    EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::None));
    EXPECT_TRUE(ButtonInput::GetButtonUp(ButtonCode::None));
  }
  EXPECT_EQ(pad.reads, 10) << "one merge per frame, however many queries";
}

TEST_F(ButtonQueriesTest, WithoutSourcesNothingIsHeld) {
  Step();
  EXPECT_FALSE(ButtonInput::GetButton(ButtonCode::Jump));
  EXPECT_FALSE(ButtonInput::GetButtonDown(ButtonCode::Jump));
  EXPECT_FALSE(ButtonInput::GetButtonUp(ButtonCode::Jump));
  EXPECT_FALSE(ButtonInput::anyButton());
  EXPECT_FALSE(ButtonInput::anyButtonDown());
}

TEST_F(ButtonQueriesTest, RunCountsOnlyWithTheSameSourcesLeftOrRight) {
  HeldButtons& keys = AddSource("keys");
  HeldButtons& pad = AddSource("pad");
  struct Case {
    const char* name;
    std::uint32_t keys, pad, merged;
  };
  // Run is filtered per source before the masks are joined. In the last row the controller's JUMP
  // | RUN has no direction and shrinks to JUMP; the keyboard's LEFT does not rescue that Run, so
  // the result is LEFT | JUMP. One row earlier the controller holds LEFT itself and keeps its Run.
  const Case cases[] = {
      {"idle controller", 0, RUN, 0},
      {"walking on the keyboard beside an idle controller", LEFT, RUN, LEFT},
      {"running on the keyboard", LEFT | RUN, RUN, LEFT | RUN},
      {"running on the controller", 0, RIGHT | RUN, RIGHT | RUN},
      {"keyboard walks right while the controller holds left", RIGHT, LEFT | RUN, LEFT | RIGHT | RUN},
      {"controller jumps without moving", LEFT, JUMP | RUN, LEFT | JUMP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys.held = c.keys;
    pad.held = c.pad;
    Step();
    EXPECT_EQ(ButtonInput::CurrentMask(), c.merged);
    EXPECT_EQ(pad.GetButtons(), c.pad) << "the source's own mask is left as it is";
  }
}

TEST_F(ButtonQueriesTest, AnyButtonDownSeesEveryNewBitIncludingRun) {
  HeldButtons& pad = AddSource("pad");
  struct Frame {
    const char* name;
    std::uint32_t held;
    bool any, anyDown;
  };
  // One new bit is enough for anyDown, where GetButtonDown needs its whole mask to be new. RIGHT |
  // RUN held for a second frame keeps any true but adds no bit; JUMP on top of it does.
  const Frame frames[] = {
      {"nothing", 0, false, false},
      {"run with a direction", LEFT | RUN, true, true},
      {"run dropped with the direction", 0, false, false},
      {"run comes back with the direction", RIGHT | RUN, true, true},
      {"a bit released", RUN | RIGHT, true, false},
      {"one more bit", RUN | RIGHT | JUMP, true, true},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    pad.held = f.held;
    Step();
    EXPECT_EQ(ButtonInput::anyButton(), f.any);
    EXPECT_EQ(ButtonInput::anyButtonDown(), f.anyDown);
  }
}

bool s_inPhysicsStep = false;
bool FakePhysicsStep() { return s_inPhysicsStep; }

TEST_F(ButtonQueriesTest, AnyButtonDownWarnsOnlyInsideAPhysicsStepAndAnswersAllTheSame) {
  HeldButtons& pad = AddSource("pad");
  pad.held = JUMP;
  // One Step serves all the rows: JUMP is new in this frame and the merged mask is kept, so
  // anyButtonDown stays true and just the warning varies.
  Step();
  struct Case {
    const char* name;
    ButtonInput::PhysicsStepTest test;
    bool inStep;
    int warnings;
  };
  // The first row sets the flag but installs no callback: null counts as being outside a step.
  const Case cases[] = {
      {"no test installed", nullptr, true, 0},
      {"outside a step", &FakePhysicsStep, false, 0},
      {"inside a step", &FakePhysicsStep, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonInput::SetPhysicsStepTest(c.test);
    s_inPhysicsStep = c.inStep;
    engine::test::LogCapture logs;
    EXPECT_TRUE(ButtonInput::anyButtonDown());
    // ASSERT rather than EXPECT, since the index [0] below needs at least one entry.
    ASSERT_EQ(logs.Count(LogLevel::Warning), c.warnings);
    if (c.warnings > 0) {
      EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, " Buttons should not be polled inside a physics step"));
      // rfind with start position 0 can match at the start of the text and nowhere else, so this
      // is a prefix test.
      EXPECT_EQ(logs.Texts(LogLevel::Warning)[0].rfind("0.0166", 0), 0u) << "begins with the real time";
    }
  }
  // The last row leaves the callback installed with its flag set; without this, later polls would
  // go on warning.
  ButtonInput::SetPhysicsStepTest(nullptr);
}

TEST_F(ButtonQueriesTest, RegisteringTwiceMergesTwiceAndLeavingTakesOneRegistration) {
  HeldButtons& pad = AddSource("pad");
  ButtonInput::RegisterInputSource(pad);
  pad.held = JUMP;
  Step();
  EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::Jump));
  // The source is listed twice, so one merge reads it twice; joining equal bits does not change
  // the mask.
  EXPECT_EQ(pad.reads, 2);

  ButtonInput::UnregisterInputSource(pad);
  Step();
  EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::Jump)) << "still registered once";
  EXPECT_EQ(pad.reads, 3);

  ButtonInput::UnregisterInputSource(pad);
  ButtonInput::UnregisterInputSource(pad);   // not listed any more: nothing happens
  Step();
  EXPECT_FALSE(ButtonInput::GetButton(ButtonCode::Jump));
  EXPECT_EQ(pad.reads, 3);
}

TEST_F(ButtonQueriesTest, TheComponentMergesEveryFrameSoAnUnpolledFrameStillCounts) {
  HeldButtons& pad = AddSource("pad");
  struct Case {
    const char* name;
    bool component;
    bool downWhenPolledLate;
  };
  // Without the component, a frame with no query merges nothing, so the late poll compares JUMP
  // with the empty mask of the poll before. With it, the second frame already merges JUMP, and the
  // third finds it in the previous mask.
  const Case cases[] = {
      {"no component: the first poll merges, so the press looks new", false, true},
      {"with the component the press was seen in the frame nobody polled", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* buttons = c.component ? &engine::SceneObject::Create("Buttons") : nullptr;
    if (buttons != nullptr) buttons->AddComponent<ButtonInput>();
    pad.held = 0;
    Step();
    // Without the component, this query is what merges the empty mask and so sets the baseline for
    // the late poll.
    EXPECT_FALSE(ButtonInput::GetButton(ButtonCode::Jump));
    pad.held = JUMP;
    Step();   // nobody polls in this frame
    Step();
    EXPECT_EQ(ButtonInput::GetButtonDown(ButtonCode::Jump), c.downWhenPolledLate);
    if (buttons != nullptr) engine::DestroyNow(*buttons);
  }
}

TEST_F(ButtonQueriesTest, ThePromptKindIsTouchUnlessTheLatestComponentOverridesIt) {
  EXPECT_EQ(ButtonInput::inputSource(), ButtonInput::InputType::Touch);
  struct Case {
    const char* name;
    bool debugOverride;
    ButtonInput::InputType with, expected;
  };
  // A row starts from the kind the row before left behind. The first leaves Playstation, so the
  // Touch expected in the second shows that a component with its override off resets the kind.
  const Case cases[] = {
      {"override on", true, ButtonInput::InputType::Xbox, ButtonInput::InputType::Xbox},
      {"override off", false, ButtonInput::InputType::Xbox, ButtonInput::InputType::Touch},
      {"keyboard", true, ButtonInput::InputType::Keyboard, ButtonInput::InputType::Keyboard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created asleep so that both fields are set before WakeTree, when the component first copies
    // them.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Buttons");
    ButtonInput& buttons = o.AddComponent<ButtonInput>();
    buttons.m_debugOverride = c.debugOverride;
    buttons.m_overrideWith = c.with;
    m_engine.WakeTree(o);
    EXPECT_EQ(ButtonInput::inputSource(), c.expected) << "set at creation";
    // A change before the first frame is copied again at the first frame.
    buttons.m_overrideWith = ButtonInput::InputType::Playstation;
    Step();
    EXPECT_EQ(ButtonInput::inputSource(),
              c.debugOverride ? ButtonInput::InputType::Playstation : ButtonInput::InputType::Touch);
    engine::DestroyNow(o);
    EXPECT_EQ(ButtonInput::inputSource(),
              c.debugOverride ? ButtonInput::InputType::Playstation : ButtonInput::InputType::Touch)
        << "the override outlives its component";
  }
}

}  // namespace
}  // namespace game
