/*
 * Drives ButtonInput with fake sources and checks how their masks become one answer per frame. A
 * test sets the held bits, moves time on with Step and then queries; the first query of a frame
 * reads the registered sources, and later ones reuse the merged mask.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "input/buttons/button_input.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A source whose held buttons the test sets; it counts how often it is read.
class FakeSource final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  int reads = 0;
  std::uint32_t GetButtons() override {
    ++reads;
    return held;
  }
};

class ButtonInputTest : public engine::test::EngineTest {
protected:
  FakeSource& AddSource(const char* name) {
    FakeSource& s = engine::SceneObject::Create(name).AddComponent<FakeSource>();
    ButtonInput::RegisterInputSource(s);
    return s;
  }
};

TEST_F(ButtonInputTest, AnyButtonIgnoresRunAlone) {
  FakeSource& pad = AddSource("pad");
  struct Case { const char* name; std::uint32_t held; bool any; };
  // Run and Jump together count through Jump alone: Run is dropped from a source that holds
  // neither Left nor Right.
  const Case cases[] = {
      {"nothing", 0, false},
      {"run alone", Bits(ButtonCode::Run), false},
      {"run and jump", Bits(ButtonCode::Run | ButtonCode::Jump), true},
      {"ok", Bits(ButtonCode::Ok), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pad.held = c.held;
    Step();
    EXPECT_EQ(ButtonInput::anyButton(), c.any);
  }
}

TEST_F(ButtonInputTest, MasksMergeOncePerFrameAndDownNeedsEveryBitNewlyHeld) {
  FakeSource& keys = AddSource("keys");
  FakeSource& pad = AddSource("pad");
  // Step comes before the bits are set: nothing has queried in the new frame yet, so the first
  // query below still picks them up.
  Step();
  keys.held = Bits(ButtonCode::Left);
  pad.held = Bits(ButtonCode::Ok);
  EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::Left | ButtonCode::Ok));   // merged from both sources
  EXPECT_TRUE(ButtonInput::anyButton());
  EXPECT_EQ(keys.reads, 1);   // the second query of the frame reads nothing again

  keys.held = 0;   // released within the frame: this frame's mask is already merged
  EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::Left));

  Step();
  // The mask goes from Left | Ok to Left | Right | Ok, so Right is the one new bit.
  keys.held = Bits(ButtonCode::Left | ButtonCode::Right);
  EXPECT_FALSE(ButtonInput::GetButtonDown(ButtonCode::Right | ButtonCode::Ok));   // Ok was already held
  EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::Right));
  EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::None)) << "the empty mask asks for nothing, so it holds";
}

TEST_F(ButtonInputTest, DeadAndUnregisteredSourcesAreSkipped) {
  FakeSource& dead = AddSource("dead");
  FakeSource& gone = AddSource("gone");
  dead.held = Bits(ButtonCode::Jump);
  gone.held = Bits(ButtonCode::Jump);
  ButtonInput::UnregisterInputSource(gone);
  // Destroyed while still registered, so the merge itself has to pass over this entry; `dead` must
  // not be used from here on.
  engine::DestroyNow(dead.Object());
  Step();
  EXPECT_FALSE(ButtonInput::anyButton());
}

}  // namespace
}  // namespace game
