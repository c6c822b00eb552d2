/*
 * Checks that a frame sprite finds its picture from a sheet and a frame name, or from one combined
 * reference, and what it shows when the frame doesn't exist. Fields are read from JSON into an
 * object that is still inactive, and the component is examined once the object has been switched
 * on.
 */
#include "engine/sprite/frame_sprite.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "tests/engine/sprite/sprite_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class FrameSpriteTest : public test::SpriteTest {
protected:
  /// A frame sprite read from `fields` on an object woken afterwards, as a scene load does.
  FrameSprite& MakeSprite(const std::string& fields, const std::string& name = "Coin") {
    SceneObject& object = m_engine.CreateObject(name);
    // Inactive while the component is added and filled, so that it wakes with its fields already
    // set.
    object.SetActive(false);
    FrameSprite& sprite = object.AddComponent<FrameSprite>();
    ReadFields(sprite, fields);
    object.SetActive(true);
    return sprite;
  }
};

TEST_F(FrameSpriteTest, SheetAndFrameNameTheSpriteShown) {
  FrameSprite& sprite = MakeSprite(R"({"m_sheet": "resources/Sprites/tiles.json", "m_frame": "run_1", "m_flipX": true})");
  ASSERT_NE(sprite.sprite(), nullptr);
  EXPECT_EQ(sprite.sprite()->reference(), "resources/Sprites/tiles.json#run_1");
  // 4 x 4 pixels at 4 a unit, pivot at the bottom centre; mirroring leaves the box where it is.
  sprite.Object().GetTransform().SetPosition({2, 1, 0});
  // The sprite is 1 x 1 unit with its pivot at the bottom centre, so at (2, 1) it spans x 1.5..2.5
  // and y 1..2.
  EXPECT_EQ(sprite.bounds().Min(), (Vec3{1.5f, 1.0f, 0.0f}));
  EXPECT_EQ(sprite.bounds().Max(), (Vec3{2.5f, 2.0f, 0.0f}));
  sprite.SetFrame("idle_0");
  EXPECT_EQ(sprite.frame(), "idle_0");
  EXPECT_EQ(sprite.sprite()->name(), "idle_0");

  FrameSprite& direct = MakeSprite(R"({"m_sprite": "resources/Sprites/tiles.json#grass"})", "Leaf");
  // No m_frame was given: the name is taken from the part of the reference after '#'.
  EXPECT_EQ(direct.frame(), "grass");
}

TEST_F(FrameSpriteTest, MissingFrameDrawsThePlaceholderAndWarnsOnce) {
  SceneObject& cameraObject = m_engine.CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>();
  test::LogCapture log;
  FrameSprite& sprite = MakeSprite(R"({"m_sheet": "resources/Sprites/tiles.json", "m_frame": "run_0"})");
  sprite.SetFrame("gem");
  // Setting the same missing name again must not add a second warning about it.
  sprite.SetFrame("gem");
  EXPECT_EQ(sprite.sprite(), nullptr);
  RenderWorld::Current().BuildFrame();
  RenderWorld::Current().BuildFrame();
  const DrawItemInfo* item = RenderWorld::Current().List().FindItem("Coin");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->placeholder);
  // Two in all, after two SetFrame calls and two frames built, so neither repetition adds to the
  // log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << ::testing::PrintToString(log.Texts(LogLevel::Warning));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "has no frame \"gem\""));
}

}  // namespace
}  // namespace engine
