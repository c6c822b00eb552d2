/*
 * Checks four small HUD pieces on their own: a press tint, the action button's choice of picture,
 * a portrait's clip cycle and a tooltip tied to a button. The tint and tooltip tests build bare
 * scene objects, change an input and then run engine frames before looking at the result. The clip
 * cycle is handed its time step directly and judged by the calls a recording animation collects.
 * The picture choice is a plain static call that needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_widget.h"
#include "menus/hud/action_button.h"
#include "menus/hud/change_color_on_press.h"
#include "menus/hud/quib_portrait_presenter.h"
#include "menus/hud/tool_tip_icon.h"
#include "presentation/ui/ov_widget_btn.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class ChangeColorOnPressTest : public engine::test::EngineTest {};

TEST_F(ChangeColorOnPressTest, AQuickReleaseTintsBackFromWhereThePressLeftItOverAFullQuarterSecond) {
  engine::SceneObject& tile = engine::SceneObject::Create("Tile");
  engine::SceneObject& art = engine::SceneObject::Create("Art");
  art.GetTransform().SetParent(&tile.GetTransform());
  engine::ui::SpriteWidget& sprite = art.AddComponent<engine::ui::SpriteWidget>();
  // The art must already be a child with its sprite when this component is added, because the
  // reference is checked before any frame has run.
  ChangeColorOnPress& tint = tile.AddComponent<ChangeColorOnPress>();
  ASSERT_EQ(tint.m_spriteToChangeColor.Get(), &sprite) << "the child sprite is found when none is set";
  // Starts the tint from the normal colour, alpha 0.5, so the alpha bounds below measure only what
  // the press added.
  sprite.SetColor(tint.m_normalColor);
  constexpr double dt = 1.0 / 40;   // ten frames make the quarter second

  tint.OnPress(true);
  Step(4, dt);
  const float pressedAlpha = sprite.color().a;
  EXPECT_GT(pressedAlpha, 0.5f);
  EXPECT_LT(pressedAlpha, 1.0f) << "still on its way when released";

  tint.OnPress(false);
  // Five of the ten frames. A return lasting only as long as the four-frame press would already be
  // back at 0.5 here.
  Step(5, dt);
  EXPECT_NEAR(sprite.color().a, (pressedAlpha + 0.5f) / 2, 0.02f) << "half-way back after half the time";
  // Eleven frames since the release, one more than the quarter second needs, so the end value can
  // be compared exactly.
  Step(6, dt);
  EXPECT_EQ(sprite.color().a, 0.5f) << "exactly the normal colour at the end";
  EXPECT_EQ(sprite.color().r, 1.0f);
}

TEST(ActionButtonTest, EachIconIdChoosesItsPicture) {
  // Matching is case-sensitive: "chest" has its own picture, while "Chest" falls back to "attack",
  // as "merchant" does.
  const std::pair<const char*, const char*> cases[] = {
      {"blacksmith", "talk"}, {"talk", "talk"}, {"tent", "door"}, {"warpPoint", "door"},
      {"chest", "chest"},     {"Chest", "attack"}, {"", "attack"}, {"merchant", "attack"},
  };
  for (const auto& [icon, sprite] : cases) EXPECT_EQ(ActionButton::SpriteForIcon(icon), sprite) << icon;
}

// The portrait's clips last a second each here; steps of 0.4 s cross each clip's end on the third.
class PortraitClipCycleTest : public engine::test::EngineTest {};

TEST_F(PortraitClipCycleTest, EachClipReplaysWhenItEndsAndAMissingClipIsPassedOver) {
  struct Case {
    const char* name;
    std::vector<std::string> clips;
    std::vector<std::string> played;   // after the start and eight steps
  };
  const Case cases[] = {
      {"three idles", {"idle", "idle", "idle"}, {"Play(idle)", "Play(idle)", "Play(idle)"}},
      // "wave" is missing: the frame that comes to it plays nothing, the next plays "idle".
      {"a missing clip", {"wave", "idle"}, {"Play(idle)", "Play(idle)", "Play(idle)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingAnim anim;
    // Only "idle" gets a length, which is what makes "wave" a missing clip.
    anim.lengths["idle"] = 1.0f;
    PortraitClipCycle cycle;
    cycle.Start(anim, "idle");
    std::vector<int> playedAt;
    for (int step = 1; step <= 8; ++step) {
      // Start has already recorded one call, so only growth during a step counts as a replay:
      // three calls in all, two step numbers.
      const size_t before = anim.calls.size();
      cycle.Step(anim, c.clips, 0.4f);
      if (anim.calls.size() > before) playedAt.push_back(step);
    }
    EXPECT_EQ(anim.calls, c.played);
    // Time reaches 1.2 s on the third step, so idles replay at 3 and 6. With "wave" first, step 3
    // plays nothing and "idle" follows at 4, then the same again at 7 and 8.
    EXPECT_EQ(playedAt, (c.clips[0] == "idle" ? std::vector<int>{3, 6} : std::vector<int>{4, 8}));
  }
}

class ToolTipIconTest : public engine::test::EngineTest {};

TEST_F(ToolTipIconTest, TheTipShowsExactlyWhileItsButtonIsHeldOnceSetUp) {
  engine::SceneObject& object = engine::SceneObject::Create("Button");
  object.AddComponent<engine::ui::Button>();
  OvWidgetBtn& button = object.AddComponent<OvWidgetBtn>();
  auto& backEnd = dynamic_cast<WidgetBtn&>(button.button());
  engine::SceneObject& tip = engine::SceneObject::Create("Tip");
  ToolTipIcon& icon = engine::SceneObject::Create("ToolTip").AddComponent<ToolTipIcon>();
  icon.m_button = engine::Ref<OvUIBtn>(button);
  icon.m_toolTipParent = tip;

  backEnd.SetControlState(UIClickableControlState::ACTIVE);
  Step();
  EXPECT_TRUE(tip.ActiveSelf()) << "left alone until the scene sets it up";

  icon.m_initialized = true;
  // ACTIVE comes twice so that the tip must also return after being hidden, and is seen to close
  // through both OVER and DISABLED.
  const std::pair<UIClickableControlState, bool> cases[] = {
      {UIClickableControlState::NORMAL, false}, {UIClickableControlState::ACTIVE, true},
      {UIClickableControlState::OVER, false},   {UIClickableControlState::ACTIVE, true},
      {UIClickableControlState::DISABLED, false},
  };
  for (const auto& [state, shown] : cases) {
    backEnd.SetControlState(state);
    Step();
    EXPECT_EQ(tip.ActiveSelf(), shown) << static_cast<int>(state);
  }
}

}  // namespace
}  // namespace game
