/*
 * Renders one scene with tiles, sorted sprites, a material effect, a renderer without art,
 * particles and text, then compares the pixels with a stored picture. Everything that could vary
 * is pinned: screen size, font, particle seed and number of steps. The scene is stepped first, and
 * the headless backend then draws the resulting list into a pixel buffer. A change to any value
 * here changes the picture, so the stored one must change with it.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/golden_picture.h"

#include "engine/core/resources/resources.h"
#include "engine/render/headless_backend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/sprite/register_sprite_types.h"
#include "engine/sprite/tile_map.h"
#include "engine/text/register_text_types.h"
#include "engine/text/text_mesh.h"
#include "render_test_support.h"
#include "tests/engine/text/text_test_support.h"

namespace engine::test {
namespace {

class GoldenSceneTest : public RenderTest {
protected:
  // The sprite and text types are registered here, before the test body adds components such as
  // TileMap and TextMesh. The font member is constructed before this body runs.
  GoldenSceneTest() {
    RegisterSpriteTypes(m_engine.Service<TypeRegistry>());
    RegisterTextTypes(m_engine.Service<TypeRegistry>());
  }
  FontEnv m_font{"builtin"};
};

TEST_F(GoldenSceneTest, SmallSceneMatchesTheGoldenPicture) {
  Screen::SetSize(320, 180);
  // Six units over 180 pixels make 30 pixels per unit.
  Camera& cam = AddCamera("Main", 0, 0, 3.0f);   // 10.67 x 6 units
  cam.SetBackgroundColor(Color(0.15f, 0.2f, 0.3f));

  // Ground: a tile map of flat-coloured tiles, two rows, built into its chunk meshes at the first frame.
  WriteContent("resources/Tiles/ground.json", R"({
    "#": {"solid": true, "color": [0.45, 0.3, 0.15, 1]},
    "=": {"solid": true, "color": [0.3, 0.6, 0.25, 1]},
    ".": {"empty": true}})");
  {
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({-5.0f, -2.5f, 0});
    TileMap& map = ground.AddComponent<TileMap>();
    // The tile set file must already be written, since it is loaded by its resource path here.
    map.SetTileSet(Resources::Load<TileSet>("Tiles/ground"));
    TileMapLayer layer;
    layer.name = "Ground";
    layer.rows = {"===.=======", "###.#######"};
    layer.collide = false;
    map.SetLayers({layer});
  }

  // Three sorted sprites, one flipped and one whitened.
  TextureRef arrow = Texture::Create(16, 16);
  // Draws an arrow pointing right: the rows at the top and bottom fill x from 3 to 7, and the two
  // middle rows reach x = 14. The shape is not symmetric in x, so a flip shows.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      arrow->SetPixel(x, y, x < 8 + (y < 8 ? y : 15 - y) && x > 2 ? Color(0.9f, 0.2f, 0.2f) : Color::Clear());
  arrow->Apply();
  // At 8 pixels per unit the sprite is 2 units wide, so the three sprites placed 0.7 apart overlap
  // and their order is visible.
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
  AddSprite("Missing Art", {3.6f, -0.4f, 0}, false);

  // Particles with a fixed seed.
  SceneObject& fx = SceneObject::Create("Sparks");
  fx.GetTransform().SetPosition({-0.5f, -1.8f, 0});
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  // Without a fixed seed the particles would land elsewhere on each run and the comparison could
  // not hold.
  ps.SetSeed(42);
  ps.SetStartSize(0.25f);
  ps.SetStartSpeed(2.0f);
  ps.SetStartLifetime(1.0f);
  ps.SetEmissionRate(40);
  ps.SetStartColor(Color(1.0f, 0.85f, 0.3f, 1.0f));
  ps.SetSortingOrder(5);

  // A text mesh in the built-in font.
  SceneObject& label = SceneObject::Create("Caption");
  label.GetTransform().SetPosition({0, 2.4f, 0});
  TextMesh& caption = label.AddComponent<TextMesh>();
  caption.SetText("Quib 320x180");
  caption.SetCharacterSize(0.6f);

  // The step count is part of the picture, because it decides how many particles exist and where
  // they are.
  Step(30);
  HeadlessBackend backend;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(backend.Render(World().List(), 320, 180, pixels));

  ExpectMatchesGoldenPicture(pixels, 320, 180, GoldenPicturePath(QUIB_TEST_FIXTURES, "scene.png"));
}

}  // namespace
}  // namespace engine::test
