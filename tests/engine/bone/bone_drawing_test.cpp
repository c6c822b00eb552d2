/*
 * Checks what a woken rig hands to rendering: the draw commands its slots turn into, and the
 * materials it gets from file paths. The fixture writes a one-frame sprite sheet into a temporary
 * folder and makes that the content path, so the paths inside the skeleton JSON resolve there. Two
 * tests pose a rig, build a frame and pick the rig's commands out of the draw list by its object
 * name; the third reads the rig's material list and the captured log. Rigs are set up on an
 * inactive object, so they wake with their skeleton data in place.
 */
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
#include "engine/render/material.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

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
    // The process id keeps test processes that run side by side out of each other's folder, which
    // TearDown deletes.
    m_content = std::filesystem::temp_directory_path() / ("quib-bone-draw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_content / "resources" / "Sprites");
    // The content path is static and outlives the test, so the old value is kept for TearDown to
    // put back.
    m_savedContent = Application::contentPath();
    Application::SetContentPath(m_content.string());
    // Opaque white RGBA, 8 * 8 * 4 = 256 bytes. At 8 pixels per unit the frame covers one unit,
    // and the width of 8 is how the first test recognises this texture.
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    ASSERT_TRUE(WritePng((m_content / "resources/Sprites/critter.png").string(), pixels.data(), 8, 8));
    // The temporary stream closes at the end of this statement, so the sheet is fully on disk
    // before a test reads it.
    std::ofstream(m_content / "resources/Sprites/critter.json")
        << R"({"texture": "resources/Sprites/critter.png", "pixelsPerUnit": 8, "frames": {"body": {"rect": [0, 0, 8, 8]}}})";
  }
  void TearDown() override {
    Application::SetContentPath(m_savedContent);
    // With an error code, a folder that can't be deleted does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(m_content, ec);
  }

  std::filesystem::path m_content;
  std::string m_savedContent;
};

// The part after # picks a frame of the sheet: "body" exists there and "tip" does not. The clip
// has a length but no keys, so playing it leaves the pose alone.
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
  // A zero step refreshes the pose and the draw items without moving time.
  rig.Step(0.0f);

  // Items follow the order of the slots: torso first, then tip.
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
    // A negative index means the command belongs to no item, and it must be ruled out before the
    // cast turns it into a huge index. Comparing addresses works because FindItem points into the
    // list's own Items().
    if (command.item < 0 || &list.Items()[std::size_t(command.item)] != drawn) continue;
    if (command.texture != nullptr && command.texture->width() == 8) ++textured;
  }
  EXPECT_EQ(textured, 1);   // the sprite quad, with the sheet's texture
}

// The slot material's tint alpha fades, and its whiteness whitens, both the sprite and the bone shape
// standing in for the missing frame: the hit flashes and fades of the characters are written there.
TEST_F(BoneDrawingTest, TheSlotMaterialFadesAndWhitensArtAndShapesAlike) {
  // Inputs written to the material. The plain pass should get the tint alpha, the white pass tint
  // alpha times whiteness: for 0.5 and 0.5 that is 0.5 and 0.25.
  struct Case {
    const char* name;
    float tintAlpha;
    float whiteness;
  };
  const Case cases[] = {
      {"untouched", 1.0f, 0.0f},
      {"faded", 0.5f, 0.0f},
      {"fully white", 1.0f, 1.0f},
      {"faded and half white", 0.5f, 0.5f},
  };
  Screen::SetSize(320, 180);
  SceneObject& eye = m_engine.CreateObject("Main");
  eye.GetTransform().SetPosition({0, 0, -10.0f});
  eye.AddComponent<Camera>().SetOrthographicSize(3.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& critter = m_engine.CreateObject("Critter");
    critter.SetActive(false);
    BoneRig& rig = critter.AddComponent<BoneRig>();
    rig.SetSkeletonData(ParseSkeleton(SPRITE_RIG, "sprite_rig.json"));
    critter.SetActive(true);
    rig.Step(0.0f);
    ASSERT_EQ(rig.materials().size(), 1u);
    // Loaded materials are shared, so the case writes to a copy; otherwise its tint would carry
    // over into the next case.
    const MaterialRef own = CopyBoneMaterial(*rig.materials()[0], "Critter's own");
    ASSERT_TRUE(rig.SetMaterial(0, own));
    // Written after the rig took the material and with no further Step, so the frame must read
    // these values from the material when it is built.
    own->SetColor("_TintColor", Color(1, 1, 1, c.tintAlpha));
    own->SetFloat("_ColorPercent", c.whiteness);

    RenderWorld::Current().BuildFrame();
    const DrawList& list = RenderWorld::Current().List();
    const DrawItemInfo* drawn = list.FindItem("Critter");
    ASSERT_NE(drawn, nullptr);
    int sprites = 0, whiteSprites = 0, shapes = 0, whiteShapes = 0;
    for (const DrawCommand& command : list.Commands()) {
      if (command.item < 0 || &list.Items()[std::size_t(command.item)] != drawn) continue;
      // Tested first, because a white pass over a sprite may itself be a textured quad and would
      // be counted as a plain one.
      if (command.silhouette) {
        ++whiteSprites;
        EXPECT_NEAR(command.color.a, c.tintAlpha * c.whiteness, 1e-5f);
      } else if (command.kind == DrawCommandKind::Quad && command.texture != nullptr) {
        ++sprites;
        EXPECT_NEAR(command.color.a, c.tintAlpha, 1e-5f);
      } else if (command.kind == DrawCommandKind::Triangles && command.texture == nullptr) {
        // The colour of a shape is read from its vertices, so the command's first index is
        // followed through the index buffer to a vertex.
        const Color first = list.Vertices()[list.Indices()[command.firstIndex]].color;
        const bool white = first.r == 1.0f && first.g == 1.0f && first.b == 1.0f;
        ++(white ? whiteShapes : shapes);
        EXPECT_NEAR(first.a, white ? c.tintAlpha * c.whiteness : c.tintAlpha, 1e-5f);
      }
    }
    // At whiteness 0 the white pass is left out, not drawn with zero alpha. The plain pass stays
    // even when fully white.
    const int whitePasses = c.whiteness > 0.0f ? 1 : 0;
    EXPECT_EQ(sprites, 1);
    EXPECT_EQ(shapes, 1);
    EXPECT_EQ(whiteSprites, whitePasses);
    EXPECT_EQ(whiteShapes, whitePasses);
    // The next case looks up the same name, so this object has to be gone before its frame is
    // built.
    DestroyNow(&critter);
  }
}

// Material files come through the renderer's cache, so a rig shares them with every other renderer;
// a missing one is reported with its file and drawn with a stand-in, the built-in default silently.
TEST_F(BoneDrawingTest, MaterialPathsLoadTheSharedMaterialFilesOrAStandIn) {
  std::filesystem::create_directories(m_content / "resources" / "Materials");
  std::ofstream(m_content / "resources/Materials/Glow.json")
      << R"({"shader": "Bone/Default", "colors": {"_TintColor": [1, 1, 1, 0.75]}, "floats": {"_ColorPercent": 0.25}})";
  // One slot for each material index: a file that exists, one that does not, and the default path,
  // for which this folder has no file either.
  constexpr const char* RIG = R"({
    "bones": [{"name": "body", "length": 1}],
    "slots": [{"name": "a", "bone": "body", "attachment": "box", "material": 0},
              {"name": "b", "bone": "body", "attachment": "box", "material": 1},
              {"name": "c", "bone": "body", "attachment": "box", "material": 2}],
    "attachments": {"box": {"type": "box", "size": [1, 1]}},
    "materials": ["resources/Materials/Glow.json", "resources/Materials/Gone.json",
                  "resources/Materials/Bone/Default.json"]
  })";
  // Capturing starts before the rig exists, so errors logged while its materials load are counted.
  engine::test::LogCapture log;
  SceneObject& critter = m_engine.CreateObject("Critter");
  critter.SetActive(false);
  BoneRig& rig = critter.AddComponent<BoneRig>();
  rig.SetSkeletonData(ParseSkeleton(RIG, "glow_rig.json"));
  critter.SetActive(true);

  const std::vector<MaterialRef>& materials = rig.materials();
  ASSERT_EQ(materials.size(), 3u);
  // Compares pointers: loading the path again must return the very object the rig holds.
  EXPECT_EQ(materials[0], Material::LoadFile("resources/Materials/Glow.json"));
  EXPECT_FLOAT_EQ(materials[0]->GetColor("_TintColor").a, 0.75f);
  EXPECT_FLOAT_EQ(materials[0]->GetFloat("_ColorPercent"), 0.25f);
  EXPECT_EQ(materials[1]->name(), "Gone");
  EXPECT_EQ(materials[1]->shader()->name(), "Bone/Default");
  EXPECT_EQ(materials[2]->name(), "Default");
  // The one error belongs to Gone.json.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/resources/Materials/Gone.json"));
}

}  // namespace
}  // namespace engine::bone
