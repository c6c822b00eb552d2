#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/ui/sprite_widget.h"
#include "menus/hud/action_button.h"
#include "menus/hud/change_color_on_press.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class ChangeColorOnPressTest : public engine::test::EngineTest {};

TEST_F(ChangeColorOnPressTest, AQuickReleaseTintsBackFromWhereThePressLeftItOverAFullQuarterSecond) {
  engine::SceneObject& tile = engine::SceneObject::Create("Tile");
  engine::SceneObject& art = engine::SceneObject::Create("Art");
  art.GetTransform().SetParent(&tile.GetTransform());
  engine::ui::SpriteWidget& sprite = art.AddComponent<engine::ui::SpriteWidget>();
  ChangeColorOnPress& tint = tile.AddComponent<ChangeColorOnPress>();
  ASSERT_EQ(tint.m_spriteToChangeColor.Get(), &sprite) << "the child sprite is found when none is set";
  sprite.SetColor(tint.m_normalColor);
  constexpr double dt = 1.0 / 40;   // ten frames make the quarter second

  tint.OnPress(true);
  Step(4, dt);
  const float pressedAlpha = sprite.color().a;
  EXPECT_GT(pressedAlpha, 0.5f);
  EXPECT_LT(pressedAlpha, 1.0f) << "still on its way when released";

  tint.OnPress(false);
  Step(5, dt);
  EXPECT_NEAR(sprite.color().a, (pressedAlpha + 0.5f) / 2, 0.02f) << "half-way back after half the time";
  Step(6, dt);
  EXPECT_EQ(sprite.color().a, 0.5f) << "exactly the normal colour at the end";
  EXPECT_EQ(sprite.color().r, 1.0f);
}

TEST(ActionButtonTest, EachIconIdChoosesItsPicture) {
  const std::pair<const char*, const char*> cases[] = {
      {"blacksmith", "talk"}, {"talk", "talk"}, {"tent", "door"}, {"warpPoint", "door"},
      {"chest", "chest"},     {"Chest", "attack"}, {"", "attack"}, {"merchant", "attack"},
  };
  for (const auto& [icon, sprite] : cases) EXPECT_EQ(ActionButton::SpriteForIcon(icon), sprite) << icon;
}

}  // namespace
}  // namespace game
