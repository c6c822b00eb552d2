/*
 * Checks that a sprite camera's configured orthographic size overrides the one on the camera
 * beside it, and that setting zero brings the camera's own back.
 */
#include "engine/sprite/sprite_camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "tests/engine/sprite/sprite_test_support.h"

namespace engine {
namespace {

class SpriteCameraTest : public test::SpriteTest {};

TEST_F(SpriteCameraTest, ConfiguredSizeReplacesTheCamerasOwn) {
  SceneObject& object = m_engine.CreateObject("Main Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(5.0f);
  SpriteCamera& sprite = object.AddComponent<SpriteCamera>();
  sprite.SetOrthographicSize(3.75f);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 3.75f);
  // Orthographic size is half the view height, so the top edge lies 3.75 above the centre.
  EXPECT_FLOAT_EQ(camera.ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y, 3.75f);
  sprite.SetOrthographicSize(0.0f);   // no size configured: the camera's own
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 5.0f);
}

}  // namespace
}  // namespace engine
