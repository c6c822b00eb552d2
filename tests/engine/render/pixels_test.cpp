/*
 * Draws small scenes through the headless back-end and checks the colours that come out at chosen
 * pixels. A test typically sets up a sprite or mesh renderer, changes its art or material, and
 * calls At, which steps the engine, renders the world's current draw list and picks out one pixel.
 * Because At steps first, a change made just before it is already in the picture. The tests of bad
 * meshes and of missing art also look at the draw list and the log, to see which items are listed
 * and how often a warning is given.
 */
#include <gtest/gtest.h>

#include "engine/render/headless_backend.h"
#include "engine/render/mesh_renderer.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

/// Renders small scenes on a 64 x 64 screen and reads pixels back: a camera of size 1 shows 2 x 2 units,
/// 32 pixels to a unit.
class PixelsTest : public RenderTest {
protected:
  PixelsTest() {
    // The base constructor has already set 320 x 180; a square screen is needed for the camera to
    // show as many units across as up.
    Screen::SetSize(64, 64);
    AddCamera("Main", 0, 0, 1.0f).SetBackgroundColor(Color::Black());
    // 2 x 2 texels: bottom row red, green; top row blue, white.
    m_quadrants = Texture::Create(2, 2);
    m_quadrants->SetPixel(0, 0, Color::Red());
    m_quadrants->SetPixel(1, 0, Color::Green());
    m_quadrants->SetPixel(0, 1, Color::Blue());
    m_quadrants->SetPixel(1, 1, Color::White());
    m_quadrants->Apply();
  }
  /// The colour at screen pixel (x, y), y up from the bottom.
  Color At(int x, int y) {
    Step();
    HeadlessBackend backend;
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(backend.Render(World().List(), 64, 64, rgba));
    // The top row comes first in the buffer, four bytes a pixel, so y is turned over: At(20, 20)
    // reads row 43, pixel 43 * 64 + 20 = 2772, byte 11088. Both x and y must lie in 0..63.
    const std::size_t i = (std::size_t(63 - y) * 64 + std::size_t(x)) * 4;
    return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f);
  }
  static bool Is(Color c, Color want, float eps = 2.5f / 255.0f) { return ApproxEqual(c, want, eps); }

  TextureRef m_quadrants;
};

TEST_F(PixelsTest, SpriteDrawsUprightAndFlips) {
  SpriteRenderer& r = AddSprite("Sprite", {0, 0, 0}, false);
  r.SetSprite(Sprite::Create(m_quadrants, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 2.0f));   // 1 x 1 unit: pixels 16..48
  // A texel covers 16 pixels, so 20 falls in 16..32, the left or bottom texel, and 44 in 32..48,
  // the right or top one.
  EXPECT_TRUE(Is(At(20, 20), Color::Red()));
  EXPECT_TRUE(Is(At(44, 20), Color::Green()));
  EXPECT_TRUE(Is(At(20, 44), Color::Blue()));
  EXPECT_TRUE(Is(At(44, 44), Color::White()));
  EXPECT_TRUE(Is(At(4, 4), Color::Black()));
  r.SetFlipX(true);
  EXPECT_TRUE(Is(At(20, 20), Color::Green()));
  // Flip X is taken back so that the blue below comes from flip Y alone; with both on, this pixel
  // would be white.
  r.SetFlipX(false);
  r.SetFlipY(true);
  EXPECT_TRUE(Is(At(20, 20), Color::Blue()));
}

TEST_F(PixelsTest, WhiteningByColorPercentAndTint) {
  SpriteRenderer& r = AddSprite("Sprite", {0, 0, 0}, false);
  r.SetSprite(Sprite::Create(m_quadrants, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 2.0f));
  MaterialRef m = Material::Create();
  r.SetSharedMaterial(m);
  m->SetFloat("_ColorPercent", 1.0f);
  EXPECT_TRUE(Is(At(20, 20), Color::White()));
  m->SetFloat("_ColorPercent", 0.5f);
  // Halfway to white, red (1, 0, 0) becomes (1, 0.5, 0.5). A half is 127.5 in bytes, hence the
  // slightly wider tolerance.
  EXPECT_TRUE(Is(At(20, 20), Color(1.0f, 0.5f, 0.5f), 3.0f / 255.0f));
  m->SetFloat("_ColorPercent", 0.0f);
  r.SetColor(Color(0.5f, 1, 1, 1));
  EXPECT_TRUE(Is(At(44, 44), Color(0.5f, 1, 1), 3.0f / 255.0f));
}

TEST_F(PixelsTest, QuadMeshOfEitherWindingDrawsUprightWithOffsetAndClamp) {
  SceneObject& o = SceneObject::Create("Quad");
  o.GetTransform().SetLocalScale({0.5f, 0.5f, 1});   // 1 x 1 unit
  MeshRef mesh = Mesh::Create("quad");
  mesh->SetVertices({{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  mesh->SetUv({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  // Clockwise as the camera sees it: top left, top right, bottom left. The list set further down
  // runs the other way round, and both must draw.
  mesh->SetTriangles({0, 3, 1, 3, 2, 1});
  mesh->RecalculateBounds();
  o.AddComponent<MeshFilter>().SetMesh(mesh);
  MaterialRef m = Material::Create(Shader::Find("Mobile/Transparent/Vertex Color"));
  m->SetMainTexture(m_quadrants);
  o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  EXPECT_TRUE(Is(At(20, 20), Color::Red()));
  EXPECT_TRUE(Is(At(20, 44), Color::Blue()));
  mesh->SetTriangles({0, 1, 3, 3, 1, 2});
  EXPECT_TRUE(Is(At(44, 20), Color::Green()));
  // Offset (0.5, 0) on a clamped texture: the left half shows the right column, the right half nothing.
  m->SetMainTextureOffset({0.5f, 0});
  // Pixel 20 lies about 0.14 across the quad, so the offset makes u 0.64, in the green column;
  // pixel 44 comes to 1.39, past the edge, which Repeat later wraps to 0.39, the red column.
  EXPECT_TRUE(Is(At(20, 20), Color::Green()));
  EXPECT_TRUE(Is(At(44, 20), Color::Black()));
  // Repeat wraps it round instead.
  m_quadrants->SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_TRUE(Is(At(44, 20), Color::Red()));
}

// A mesh of quads (a tile map's chunk) shows every texel of each quad's picture: the last column and row
// too, at 6.4 pixels a texel, whatever corner its vertices start from and when the picture is mirrored.
TEST_F(PixelsTest, MeshQuadsShowEveryTexelOfTheirPicture) {
  constexpr int N = 5;
  TextureRef picture = Texture::Create(N, N);
  // Red grows with the column and green with the row in steps of 0.25, so a texel that is lost or
  // shifted gives a colour far outside the tolerance.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) picture->SetPixel(x, y, Color(x / float(N - 1), y / float(N - 1), 0.0f));
  picture->Apply();
  SceneObject& o = SceneObject::Create("Chunk");
  MeshRef mesh = Mesh::Create("chunk");
  // Left: from the bottom left corner round, as the tile map writes them. Right: from the top left, its
  // picture mirrored left to right.
  mesh->SetVertices({{-1, -0.5f, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}, {-1, 0.5f, 0},
                     {0, 0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}, {0, -0.5f, 0}});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  mesh->RecalculateBounds();
  o.AddComponent<MeshFilter>().SetMesh(mesh);
  MaterialRef m = Material::Create(Shader::Find("Mobile/Transparent/Vertex Color"));
  m->SetMainTexture(picture);
  o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  for (int row = 0; row < N; ++row) {
    for (int col = 0; col < N; ++col) {
      SCOPED_TRACE("texel (" + std::to_string(col) + ", " + std::to_string(row) + ")");
      // The middle of the texel: a quad is 32 pixels wide, so the columns are read at x = 3, 9,
      // 16, 22 and 28. The 16 added to y is the quad's bottom edge, at -0.5 units.
      const int x = int(3.2f + 6.4f * float(col)), y = 16 + int(3.2f + 6.4f * float(row));
      const Color want(col / float(N - 1), row / float(N - 1), 0.0f);
      EXPECT_TRUE(Is(At(x, y), want)) << "left quad";
      // On the right quad u falls from 1 at mid-screen to 0 at the screen's edge, so column 0 is
      // read at x = 60 where the left quad has 3.
      EXPECT_TRUE(Is(At(63 - x, y), want)) << "right quad, mirrored";
    }
  }
}

// Quads side by side at places that fall between pixels meet edge to edge: no column of the background
// shows through between them, whichever way the width of each rounds.
TEST_F(PixelsTest, NeighbouringMeshQuadsMeetWithoutASeam) {
  SceneObject& o = SceneObject::Create("Strip");
  // The shift is about 0.4 of a pixel and a quad is about 9.14 pixels wide, so the shared edges
  // land at varying fractions of a pixel.
  o.GetTransform().SetLocalPosition({0.013f, 0, 0});
  MeshRef mesh = Mesh::Create("strip");
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  constexpr int QUADS = 7;
  for (int q = 0; q < QUADS; ++q) {
    // One quad's x1 and the next one's x0 come from the same expression, so their shared edge has
    // the same float value and a gap can't come from the vertices.
    const float x0 = -1.0f + 2.0f * float(q) / QUADS, x1 = -1.0f + 2.0f * float(q + 1) / QUADS;
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), {{x0, -0.5f, 0}, {x1, -0.5f, 0}, {x1, 0.5f, 0}, {x0, 0.5f, 0}});
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh->SetVertices(vertices);
  mesh->SetUv(uv);
  mesh->SetTriangles(triangles);
  mesh->RecalculateBounds();
  o.AddComponent<MeshFilter>().SetMesh(mesh);
  MaterialRef m = Material::Create(Shader::Find("Mobile/Transparent/Vertex Color"));
  m->SetMainTexture(m_quadrants);
  o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  Step();
  HeadlessBackend backend;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(backend.Render(World().List(), 64, 64, rgba));
  // Column 0 is left out because the shift puts the strip's left edge inside it. Row 20 crosses
  // red and green texels, neither of them black, so a black pixel means background.
  for (int x = 1; x < 64; ++x) {
    const std::size_t i = (std::size_t(63 - 20) * 64 + std::size_t(x)) * 4;
    EXPECT_FALSE(rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) << "a seam at column " << x;
  }
}

TEST_F(PixelsTest, SecondCameraDrawsInsideItsViewportOnly) {
  Camera& inset = AddCamera("Inset", 50, 0, 1.0f, false);
  inset.SetDepth(1);
  // The top right quarter, pixels 32..64 both ways: (48, 48) is its middle and (16, 16) lies
  // outside it.
  inset.SetRect({0.5f, 0.5f, 0.5f, 0.5f});
  inset.SetBackgroundColor(Color::Blue());
  EXPECT_TRUE(Is(At(48, 48), Color::Blue()));
  EXPECT_TRUE(Is(At(16, 16), Color::Black()));
}

TEST_F(PixelsTest, NonFiniteOrBadMeshesAreSkippedWithOneWarningAndKept) {
  LogCapture log;
  SceneObject& o = SceneObject::Create("Liquid");
  MeshRef mesh = Mesh::Create("strip");
  mesh->SetVertices({{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}});
  mesh->SetUv({{0, 0}, {1, 0}, {0, 1}});
  mesh->SetTriangles({0, 1, 2});
  o.AddComponent<MeshFilter>().SetMesh(mesh);
  o.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create());
  Step(3);
  EXPECT_EQ(World().List().FindItem("Liquid"), nullptr);
  EXPECT_TRUE(std::isnan(mesh->vertices()[1].x)) << "the data is kept";
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The positions are finite again, so index 7, with three vertices, is the one fault left. The
  // next stage mends the index and spoils a UV instead.
  mesh->SetTriangles({0, 1, 7});
  Step();
  EXPECT_EQ(World().List().FindItem("Liquid"), nullptr);
  mesh->SetUv({{0, 0}, {INFINITY, 0}, {0, 1}});
  mesh->SetTriangles({0, 1, 2});
  Step();
  EXPECT_EQ(World().List().FindItem("Liquid"), nullptr);
  mesh->SetUv({{0, 0}, {1, 0}, {0, 1}});
  Step();
  EXPECT_NE(World().List().FindItem("Liquid"), nullptr);
  // One warning covers five bad frames and three kinds of fault: changing the data doesn't start
  // the count anew.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << testing::PrintToString(log.Texts(LogLevel::Warning));
}

TEST_F(PixelsTest, RenderersWithoutArtDrawNamedPlaceholders) {
  LogCapture log;
  AddSprite("NoSprite", {0, 0, 0}, false);
  SceneObject& meshObject = SceneObject::Create("NoMaterial");
  MeshRef mesh = Mesh::Create("m");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2});
  mesh->RecalculateBounds();
  meshObject.AddComponent<MeshFilter>().SetMesh(mesh);
  meshObject.AddComponent<MeshRenderer>();
  SceneObject::Create("NoMesh").AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create());
  // Two frames, so that a warning repeated in each would give 6 instead of 3.
  Step(2);
  for (const char* name : {"NoSprite", "NoMaterial", "NoMesh"}) {
    const DrawItemInfo* item = World().List().FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->placeholder) << name;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one per renderer, not per frame";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "'NoSprite'"));
  // Something is on screen where the placeholder is: never nothing.
  EXPECT_FALSE(Is(At(32, 32), Color::Black()));
}

TEST_F(PixelsTest, HolesShaderDarkensEverythingButItsHoles) {
  // On the fixture's black background the darkness couldn't be told from an empty screen.
  World().Cameras()[0]->SetBackgroundColor(Color::Blue());
  SceneObject& o = SceneObject::Create("Darkness");
  o.GetTransform().SetLocalScale({4, 4, 1});   // covers the 2 x 2 view
  MeshRef mesh = Mesh::Create("quad");
  mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  o.AddComponent<MeshFilter>().SetMesh(mesh);
  MaterialRef m = Material::Create(Shader::Find("Orvane/Holes"));
  m->SetFloat("_Alpha", 1.0f);
  m->SetFloat("_Aspect", 1.0f);
  m->SetVector("_HolePosition3", {0.25f, 0.25f, 0, 0});
  o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  EXPECT_TRUE(Is(At(16, 16), Color::Blue())) << "inside the hole";
  EXPECT_TRUE(Is(At(56, 56), Color::Black())) << "darkness elsewhere";
  m->SetVector("_HolePosition3", {-1, -1, 0, 0});
  EXPECT_TRUE(Is(At(16, 16), Color::Black())) << "(-1, -1) is no hole";
}

TEST_F(PixelsTest, RotatedSpritesDrawAsTexturedTriangles) {
  SpriteRenderer& r = AddSprite("Turned", {0, 0, 0}, false);
  r.SetSprite(Sprite::Create(m_quadrants, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 2.0f));
  // The turn takes (x, y) to (-y, x): the red texel's centre goes from (-0.25, -0.25) to (0.25,
  // -0.25).
  r.Object().GetTransform().SetLocalEulerAngles({0, 0, 90});   // a quarter turn: red goes bottom right
  EXPECT_TRUE(Is(At(44, 20), Color::Red()));
  EXPECT_TRUE(Is(At(44, 44), Color::Green()));
  EXPECT_TRUE(Is(At(20, 20), Color::Blue()));
  EXPECT_TRUE(Is(At(20, 44), Color::White()));
  EXPECT_TRUE(Is(At(4, 4), Color::Black()));
}

TEST_F(PixelsTest, BoneShaderTakesItsTintAlpha) {
  SpriteRenderer& r = AddSprite("Bone", {0, 0, 0}, false);
  r.SetSprite(Sprite::Create(m_quadrants, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 2.0f));
  MaterialRef m = Material::Create(Shader::Find("Bone/Default"));
  // The half alpha is set on the material and the sprite's own colour is left alone, so the grey
  // below, 0.5 * 1 + 0.5 * 0, has to come from this property.
  m->SetColor("_TintColor", Color(1, 1, 1, 0.5f));
  r.SetSharedMaterial(m);
  EXPECT_TRUE(Is(At(44, 44), Color(0.5f, 0.5f, 0.5f), 3.0f / 255.0f)) << "white at half alpha over black";
}

}  // namespace
}  // namespace engine::test
