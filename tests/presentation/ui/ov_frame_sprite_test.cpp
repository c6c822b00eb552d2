/*
 * Checks that a sprite component changes only the alpha of the FrameSprite beside it and takes its
 * width and height from that sprite's bounds.
 */
#include "presentation/ui/ov_frame_sprite.h"

#include <gtest/gtest.h>

#include "engine/sprite/frame_sprite.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class OvFrameSpriteTest : public engine::test::EngineTest {};

TEST_F(OvFrameSpriteTest, AlphaKeepsTheColourAndSizesComeFromTheBounds) {
  engine::SceneObject& o = engine::SceneObject::Create("icon");
  engine::FrameSprite& frame = o.AddComponent<engine::FrameSprite>();
  // The three channels differ, so a lost or swapped one would show in the comparison.
  frame.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  OvFrameSprite& sprite = o.AddComponent<OvFrameSprite>();

  sprite.SetAlpha(0.25f);
  EXPECT_EQ(frame.color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
  EXPECT_FLOAT_EQ(sprite.width(), frame.bounds().Size().x);
  EXPECT_FLOAT_EQ(sprite.height(), frame.bounds().Size().y);
  sprite.Hide(true);
  EXPECT_TRUE(sprite.isHidden());
}

}  // namespace
}  // namespace game
