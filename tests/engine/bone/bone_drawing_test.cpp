#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bone/bone_renderer.h"
#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/app/application.h"
#include "engine/core/app/screen.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_world.h"
#include "tests/support/engine_fixture.h"

namespace engine::bone {
namespace {

/// A rig whose sprite slot finds its sheet in a content folder of its own, and whose other slot names
/// a frame the sheet does not have.
class BoneDrawingTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    TypeRegistry& registry = m_engine.Service<TypeRegistry>();
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterBoneTypes(registry);
    m_content = std::filesystem::temp_directory_path() / ("quib-bone-draw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_content / "resources" / "Sprites");
    m_savedContent = Application::contentPath();
    Application::SetContentPath(m_content.string());
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    ASSERT_TRUE(WritePng((m_content / "resources/Sprites/critter.png").string(), pixels.data(), 8, 8));
    std::ofstream(m_content / "resources/Sprites/critter.json")
        << R"({"texture": "resources/Sprites/critter.png", "pixelsPerUnit": 8, "frames": {"body": {"rect": [0, 0, 8, 8]}}})";
  }
  void TearDown() override {
    Application::SetContentPath(m_savedContent);
    std::error_code ec;
    std::filesystem::remove_all(m_content, ec);
  }

  std::filesystem::path m_content;
  std::string m_savedContent;
};

constexpr const char* SPRITE_RIG = R"({
  "bones": [{"name": "body", "length": 1}, {"name": "tail", "parent": "body", "position": [1, 0], "length": 1}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "bodySprite"},
            {"name": "tip", "bone": "tail", "attachment": "tipSprite"}],
  "attachments": {"bodySprite": {"type": "sprite", "sprite": "resources/Sprites/critter.json#body"},
                  "tipSprite": {"type": "sprite", "sprite": "resources/Sprites/critter.json#tip"}},
  "clips": [{"name": "still", "length": 1, "loop": true}]
})";

TEST_F(BoneDrawingTest, SpriteSlotsDrawTexturedAndSlotsWithAMissingFrameShowTheirBone) {
  Screen::SetSize(320, 180);
  SceneObject& eye = m_engine.CreateObject("Main");
  eye.GetTransform().SetPosition({0, 0, -10.0f});
  eye.AddComponent<Camera>().SetOrthographicSize(3.0f);

  SceneObject& critter = m_engine.CreateObject("Critter");
  critter.SetActive(false);
  BoneRig& rig = critter.AddComponent<BoneRig>();
  rig.SetSkeletonData(ParseSkeleton(SPRITE_RIG, "sprite_rig.json"));
  critter.SetActive(true);
  rig.Step(0.0f);

  const std::vector<BoneDrawItem>& items = rig.renderer()->items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, BoneDrawItem::Kind::Quad);
  EXPECT_EQ(items[1].kind, BoneDrawItem::Kind::Shape);
  EXPECT_EQ(rig.renderer()->label(), "Critter");   // a kite is shown, so the name is too

  RenderWorld::Current().BuildFrame();
  const DrawList& list = RenderWorld::Current().List();
  const DrawItemInfo* drawn = list.FindItem("Critter");
  ASSERT_NE(drawn, nullptr);
  int textured = 0;
  for (const DrawCommand& command : list.Commands()) {
    if (command.item < 0 || &list.Items()[std::size_t(command.item)] != drawn) continue;
    if (command.texture != nullptr && command.texture->width() == 8) ++textured;
  }
  EXPECT_EQ(textured, 1);   // the sprite quad, with the sheet's texture
}

}  // namespace
}  // namespace engine::bone
