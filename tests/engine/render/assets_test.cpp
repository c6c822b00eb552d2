/*
 * Covers how render assets are found and built: sprite frames cut from a sheet, renderer fields
 * filled from JSON, ready-made primitives and the screen of the headless backend. A sheet is a
 * picture plus a JSON file, and one frame of it is addressed as the file path, a "#" and the frame
 * name. A reference that can't be resolved gives null and an error in the log, so loading carries
 * on around it.
 */
#include <gtest/gtest.h>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/render/headless_backend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_screen.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class AssetsTest : public RenderTest {
protected:
  // Must run before the first lookup of the sheet. Four bytes per pixel make 64 bytes in total.
  // The frame "broken" lacks its "rect" on purpose, and "icon" has no pivot.
  void WriteSheet() {
    const std::uint8_t pixels[4 * 4 * 4] = {};   // a 4 x 4 transparent picture is enough for rectangles
    std::filesystem::create_directories(m_content / "resources/Sprites");
    ASSERT_TRUE(WritePng((m_content / "resources/Sprites/hero.png").string(), pixels, 4, 4));
    WriteContent("resources/Sprites/hero.json", R"({"texture": "resources/Sprites/hero.png", "pixelsPerUnit": 2,
        "frames": {"run_0": {"rect": [0, 0, 2, 4], "pivot": [0.5, 0]},
                   "icon": {"rect": [2, 0, 2, 2], "border": [1, 1, 0, 0]},
                   "broken": {"pivot": [0, 0]}}})");
  }
};

TEST_F(AssetsTest, SpriteSheetFramesByReference) {
  LogCapture log;
  WriteSheet();
  SpriteRef run = Sprite::Find("resources/Sprites/hero.json#run_0");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->reference(), "resources/Sprites/hero.json#run_0");
  EXPECT_EQ(run->rect(), Rect(0, 0, 2, 4));
  EXPECT_FLOAT_EQ(run->pixelsPerUnit(), 2.0f);
  // The frame measures 2 x 4 pixels, which at 2 pixels per unit is 1 x 2 world units. The pivot
  // (0.5, 0) puts the origin at the middle of the bottom edge, so x runs from -0.5 to 0.5 and y
  // from 0 to 2.
  const Bounds b = run->localBounds();
  EXPECT_TRUE(ApproxEqual(b.Min(), Vec3{-0.5f, 0, 0}));
  EXPECT_TRUE(ApproxEqual(b.Max(), Vec3{0.5f, 2, 0}));
  EXPECT_EQ(Sprite::Find("resources/Sprites/hero.json#icon")->border(), Vec4(1, 1, 0, 0));
  EXPECT_EQ(Sprite::Find("resources/Sprites/hero.json#icon")->texture(), run->texture()) << "one texture per sheet";

  // Three ways to fail, one result: a frame without a rectangle, a name the sheet doesn't have,
  // and a sheet that doesn't exist.
  EXPECT_EQ(Sprite::Find("resources/Sprites/hero.json#broken"), nullptr);
  EXPECT_EQ(Sprite::Find("resources/Sprites/hero.json#absent"), nullptr);
  EXPECT_EQ(Sprite::Find("resources/Sprites/nobody.json#run_0"), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/resources/Sprites/hero.json: frames.broken"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "no frame \"absent\""));
}

TEST_F(AssetsTest, RendererFieldsReadFromJson) {
  LogCapture log;
  WriteSheet();
  WriteContent("resources/Materials/Hero.json", R"({"shader": "Sprites/Default"})");
  SpriteRenderer& r = AddSprite("Hero", {0, 0, 0}, false);
  // "Gone.json" is never written to disk, so one of the two material references must fail while
  // the record as a whole still reads successfully.
  ASSERT_TRUE(ReadRecordJson(R"({"m_sprite": "resources/Sprites/hero.json#run_0", "m_sortingOrder": 3,
      "m_flipX": true, "m_materials": ["resources/Materials/Hero.json", "resources/Materials/Gone.json"]})",
                             r, "data/scenes/test.json"));
  ASSERT_NE(r.sprite(), nullptr);
  EXPECT_EQ(r.sprite()->name(), "run_0");
  EXPECT_EQ(r.sortingOrder(), 3);
  EXPECT_TRUE(r.flipX());
  // The failed material keeps its place as null. Dropping it would shift later materials to the
  // wrong index.
  ASSERT_EQ(r.sharedMaterials().size(), 2u);
  // The full path in the JSON and the short name given to Load lead to the same material.
  EXPECT_EQ(r.sharedMaterials()[0], Material::Load("Materials/Hero"));
  EXPECT_EQ(r.sharedMaterials()[1], nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/scenes/test.json: m_materials[1]"));
}

TEST_F(AssetsTest, PrimitivesHaveAMeshAMaterialAndNoCollider) {
  SceneObject& quad = CreatePrimitive(PrimitiveType::Quad, "Water");
  EXPECT_EQ(quad.Name(), "Water");
  ASSERT_NE(quad.GetComponent<MeshFilter>(), nullptr);
  MeshRenderer* r = quad.GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->sharedMaterial()->shader()->name(), "Sprites/Default");
  // The mesh filter and the renderer found above account for both components, which leaves no room
  // for a collider.
  EXPECT_EQ(quad.ComponentCount(), 2u);
  const Bounds b = r->bounds();
  EXPECT_TRUE(ApproxEqual(b.Size(), Vec3{1, 1, 0}));
  SceneObject& cube = CreatePrimitive(PrimitiveType::Cube);
  // Without a name argument the object is called after its primitive type.
  EXPECT_EQ(cube.Name(), "Cube");
  EXPECT_TRUE(ApproxEqual(cube.GetComponent<MeshRenderer>()->bounds().Size(), Vec3{1, 1, 1}));
  // A frame draws through a camera, so one has to exist before the cube can show up among the
  // drawn items.
  AddCamera("Main");
  EXPECT_NE(Frame().FindItem("Cube"), nullptr);
}

TEST_F(AssetsTest, HeadlessScreenFacts) {
  EXPECT_EQ(RenderScreen::graphicsDeviceName(), "headless");
  EXPECT_FALSE(RenderScreen::fullScreen());
  // The headless backend opens no window, but it remembers the requested size and mode, and Screen
  // reports the new size straight away.
  RenderScreen::SetResolution(640, 360, true);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 360);
  EXPECT_TRUE(RenderScreen::fullScreen());
  RenderScreen::SetResolution(0, 0, false);
  EXPECT_EQ(Screen::width(), 640) << "a size below 1 is never taken";
}

}  // namespace
}  // namespace engine::test
