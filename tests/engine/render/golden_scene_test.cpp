#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/math/quat.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/headless_backend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "render_test_support.h"

namespace engine::test {
namespace {

/// A caption in the built-in font, drawn through the renderer pipeline like any renderer.
class Caption final : public Renderer {
public:
  std::string text;
  bool LocalBounds(Bounds& out) const override {
    out = Bounds(Vec3{0, 0, 0}, Vec3{4, 1, 0});
    return true;
  }
  void Render(RenderContext& context) override {
    const int item = context.BeginItem(*this, "builtin");
    const Vec2 at = context.ToScreen(Object().GetTransform().Position());
    BitmapFont::Draw(context.List(), at - Vec2{float(BitmapFont::Width(text)) * 0.5f, 3.0f}, text, Color::White(), item);
  }
};

TextureRef Checker(int n, Color a, Color b) {
  TextureRef t = Texture::Create(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) t->SetPixel(x, y, ((x / (n / 4) + y / (n / 4)) % 2) != 0 ? a : b);
  t->Apply();
  return t;
}

class GoldenSceneTest : public RenderTest {};

TEST_F(GoldenSceneTest, SmallSceneMatchesTheGoldenPicture) {
  Screen::SetSize(320, 180);
  Camera& cam = AddCamera("Main", 0, 0, 3.0f);   // 10.67 x 6 units
  cam.SetBackgroundColor(Color(0.15f, 0.2f, 0.3f));

  // Ground: a row of tiles in one mesh, as the tile map builds its chunks.
  {
    SceneObject& ground = SceneObject::Create("Ground");
    MeshRef mesh = Mesh::Create("ground chunk");
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<int> tris;
    for (int i = 0; i < 11; ++i) {
      const float x = -5.5f + float(i);
      const int b = int(v.size());
      v.insert(v.end(), {{x, -3, 0}, {x + 1, -3, 0}, {x + 1, -2, 0}, {x, -2, 0}});
      uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh->SetVertices(v);
    mesh->SetUv(uv);
    mesh->SetTriangles(tris);
    mesh->RecalculateBounds();
    ground.AddComponent<MeshFilter>().SetMesh(mesh);
    MaterialRef m = Material::Create(nullptr, "Tiles");
    m->SetMainTexture(Checker(8, Color(0.45f, 0.3f, 0.15f), Color(0.35f, 0.22f, 0.1f)));
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  }

  // Three sorted sprites, one flipped and one whitened.
  TextureRef arrow = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      arrow->SetPixel(x, y, x < 8 + (y < 8 ? y : 15 - y) && x > 2 ? Color(0.9f, 0.2f, 0.2f) : Color::Clear());
  arrow->Apply();
  SpriteRef sprite = Sprite::Create(arrow, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 8.0f, "arrow");
  const struct {
    const char* name;
    Vec3 at;
    int order;
  } sprites[] = {{"Back", {-3.5f, 0, 0}, 0}, {"Middle", {-2.8f, 0.3f, 0}, 1}, {"Front", {-2.1f, 0.6f, 0}, 2}};
  for (const auto& s : sprites) {
    SpriteRenderer& r = AddSprite(s.name, s.at, false);
    r.SetSprite(sprite);
    r.SetSortingOrder(s.order);
  }
  SpriteRenderer& flipped = AddSprite("Flipped", {0.5f, 0.5f, 0}, false);
  flipped.SetSprite(sprite);
  flipped.SetFlipX(true);
  SpriteRenderer& white = AddSprite("Whitened", {2.5f, 0.5f, 0}, false);
  white.SetSprite(sprite);
  MaterialRef flash = Material::Create(nullptr, "Flash");
  flash->SetFloat("_ColorPercent", 0.6f);
  white.SetSharedMaterial(flash);

  // A renderer without art.
  AddSprite("Missing Art", {3.8f, -1.2f, 0}, false);

  // Particles with a fixed seed.
  SceneObject& fx = SceneObject::Create("Sparks");
  fx.GetTransform().SetPosition({-0.5f, -1.8f, 0});
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  ps.SetSeed(42);
  ps.SetStartSize(0.25f);
  ps.SetStartSpeed(2.0f);
  ps.SetStartLifetime(1.0f);
  ps.SetEmissionRate(40);
  ps.SetStartColor(Color(1.0f, 0.85f, 0.3f, 1.0f));
  ps.SetSortingOrder(5);

  // A caption.
  SceneObject& label = SceneObject::Create("Caption");
  label.GetTransform().SetPosition({0, 2.4f, 0});
  label.AddComponent<Caption>().text = "Quib 320x180";

  Step(30);
  HeadlessBackend backend;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(backend.Render(World().List(), 320, 180, pixels));

  // The golden folder sits beside the fixtures folder (which a clean clone may not have).
  std::string folder = QUIB_TEST_FIXTURES;
  folder = folder.substr(0, folder.rfind('/'));
  const std::string golden = folder + "/golden/scene.png";
  const char* update = std::getenv("QUIB_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(golden, pixels.data(), 320, 180));
    GTEST_SKIP() << "golden picture rewritten: " << golden;
  }
  std::vector<std::uint8_t> expected;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(golden, expected, w, h)) << "no golden picture at " << golden
                                               << "; run with QUIB_UPDATE_GOLDEN=1 to make it";
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 180);
  int differing = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(pixels[i + c]) - int(expected[i + c])) > 2) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_LE(differing, 320 * 180 / 1000) << differing << " pixels differ from " << golden;
  if (differing > 320 * 180 / 1000) WritePng(::testing::TempDir() + "/scene-actual.png", pixels.data(), 320, 180);
}

}  // namespace
}  // namespace engine::test
