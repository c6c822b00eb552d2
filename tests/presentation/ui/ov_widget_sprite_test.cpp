/*
 * Checks that a sprite facade changes the alpha of the widget beside it without touching its
 * colour, and that its size operations log errors instead of throwing.
 */
#include "presentation/ui/ov_widget_sprite.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class OvWidgetSpriteTest : public engine::test::EngineTest {};

TEST_F(OvWidgetSpriteTest, AlphaKeepsTheColourAndSizesLogAndAnswerMinusOne) {
  engine::SceneObject& o = engine::SceneObject::Create("icon");
  engine::ui::SpriteWidget& widget = o.AddComponent<engine::ui::SpriteWidget>();
  // Three different channel values, so a mixed-up or overwritten channel would show when the alpha
  // changes.
  widget.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  OvWidgetSprite& sprite = o.AddComponent<OvWidgetSprite>();

  sprite.SetAlpha(0.5f);
  EXPECT_EQ(widget.color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_FLOAT_EQ(sprite.alpha(), 0.5f);

  // Capturing starts before the size calls. SetSize returns nothing, so its log line is the sign
  // that it was refused, whereas width and height also answer -1.
  engine::test::LogCapture log;
  EXPECT_EQ(sprite.width(), -1.0f);
  EXPECT_EQ(sprite.height(), -1.0f);
  sprite.SetSize(3, 3);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "] width needs to be implemented if you need it."));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "] height needs to be implemented if you need it."));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "] SetSize needs to be implemented if you need it."));

  sprite.Hide(true);
  EXPECT_TRUE(sprite.isHidden());
  EXPECT_EQ(&sprite.transform(), &o.GetTransform());
}

}  // namespace
}  // namespace game
