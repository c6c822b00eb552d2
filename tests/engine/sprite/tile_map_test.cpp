#include "engine/sprite/tile_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/sprite/tile_map_label.h"
#include "tests/engine/sprite/sprite_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class TileMapTest : public test::SpriteTest {
protected:
  /// A map object at `position` read from `fields` (a scene file's component fields), not yet built.
  TileMap& MakeMap(const std::string& fields, Vec3 position = {}, const std::string& name = "Room") {
    SceneObject& object = m_engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    TileMap& map = object.AddComponent<TileMap>();
    ReadFields(map, fields);
    return map;
  }
  static std::vector<std::string> ChildNames(const SceneObject& object) {
    std::vector<std::string> names;
    const Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) names.push_back(t.Child(i).Object().Name());
    return names;
  }
};

constexpr const char* TWO_LAYERS = R"({
  "m_tileSet": "resources/Tiles/terrain.json",
  "m_chunkSize": 2,
  "m_layers": [
    {"name": "Back", "rows": ["~~~"], "collide": false},
    {"name": "Ground", "rows": ["..#", "/##", "ggg"]}
  ]
})";

TEST_F(TileMapTest, SizeAndAreaFollowTheRows) {
  TileMap& map = MakeMap(TWO_LAYERS, {10, 5, 0});
  EXPECT_EQ(map.width(), 3);
  EXPECT_EQ(map.height(), 3);
  const Bounds area = map.LocalBounds();
  EXPECT_EQ(area.Min(), (Vec3{-0.5f, -0.5f, 0.0f}));
  EXPECT_EQ(area.Max(), (Vec3{2.5f, 2.5f, 0.0f}));
  // Every layer's first row is the map's top row; j counts from the bottom.
  EXPECT_EQ(map.GetTile(1, 2, 2), '#');
  EXPECT_EQ(map.GetTile(1, 0, 1), '/');
  EXPECT_EQ(map.GetTile(1, 1, 0), 'g');
  EXPECT_EQ(map.GetTile(0, 0, 2), '~');
  EXPECT_EQ(map.GetTile(0, 0, 0), '\0');   // the back layer has only the top row
  EXPECT_EQ(map.GetTile(5, 0, 0), '\0');
}

TEST_F(TileMapTest, BuildMakesLayerObjectsWithChunkRenderersAndColliders) {
  TileMap& map = MakeMap(TWO_LAYERS, {10, 5, 0});
  EXPECT_FALSE(map.IsBuilt());
  map.Build();
  ASSERT_TRUE(map.IsBuilt());
  EXPECT_EQ(ChildNames(map.Object()), (std::vector<std::string>{"Back", "Ground"}));
  ASSERT_NE(map.LayerObject(1), nullptr);
  EXPECT_EQ(map.LayerObject(1)->Name(), "Ground");

  // 3 x 3 tiles in chunks of 2: chunks 0_0, 1_0, 0_1, 1_1, and chunks without tiles get no objects. The
  // back layer has tiles only on the top row and never collides; the ground's chunk 0_1 is "..".
  EXPECT_EQ(ChildNames(*map.LayerObject(0)), (std::vector<std::string>{"Render 0_1", "Render 1_1"}));
  EXPECT_EQ(ChildNames(*map.LayerObject(1)), (std::vector<std::string>{"Render 0_0", "Collider 0_0", "Render 1_0",
                                                                       "Collider 1_0", "Render 1_1", "Collider 1_1"}));

  // Render meshes are in the map's units with bounds recomputed; one material serves every chunk of a texture.
  const std::vector<MeshRenderer*> renderers = map.Renderers();
  ASSERT_EQ(renderers.size(), 5u);
  for (MeshRenderer* r : renderers) EXPECT_EQ(r->sharedMaterial(), renderers[0]->sharedMaterial());
  const MeshFilter* topRight = map.LayerObject(1)->FindChild("Render 1_1")->GetComponent<MeshFilter>();
  ASSERT_NE(topRight, nullptr);
  EXPECT_EQ(topRight->mesh()->vertices().size(), 4u);   // only '#' at (2, 2)
  EXPECT_EQ(topRight->mesh()->bounds().Min(), (Vec3{1.5f, 1.5f, 0.0f}));
  EXPECT_EQ(topRight->mesh()->bounds().Max(), (Vec3{2.5f, 2.5f, 0.0f}));

  // Chunk 0_0 holds "/#" over "gg": the bottom rectangle, the '#' above it, and the slope triangle.
  const MeshCollider* bottomLeft = map.LayerObject(1)->FindChild("Collider 0_0")->GetComponent<MeshCollider>();
  ASSERT_NE(bottomLeft, nullptr);
  ASSERT_EQ(bottomLeft->Pieces().size(), 3u);
  EXPECT_EQ(bottomLeft->Pieces()[0].points, (std::vector<Vec2>{{-0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-0.5f, 0.5f}}));
  EXPECT_EQ(bottomLeft->Pieces()[1].points, (std::vector<Vec2>{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}}));
  EXPECT_EQ(bottomLeft->Pieces()[2].points, (std::vector<Vec2>{{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.5f}}));
  EXPECT_EQ(map.Colliders().size(), 3u);
}

TEST_F(TileMapTest, TerrainAnswersRaysAsOneSolidPerChunk) {
  TileMap& map = MakeMap(TWO_LAYERS, {10, 5, 0});
  map.Build();
  struct RayCase { const char* name; Vec3 origin, dir; bool hit; float distance; Vec2 normal; };
  const float diagonal = 0.70710678f;
  const RayCase cases[] = {
      {"down onto the top of the right column", {12, 9, 0}, {0, -1, 0}, true, 1.5f, {0, 1}},
      {"down onto the slope", {10, 9, 0}, {0, -1, 0}, true, 3.0f, {-diagonal, diagonal}},
      {"along the seam of two pieces from the left", {8, 5.5f, 0}, {1, 0, 0}, true, 1.5f, {-1, 0}},
      {"from inside the ground", {11, 5, 0}, {0, -1, 0}, false, 0, {}},
      {"over the map", {8, 8, 0}, {1, 0, 0}, false, 0, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.origin, c.dir, hit, 20.0f), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
  }
}

// Edge pictures go over a tile where it meets open air: the top where the tile above is open, a side
// where that side is open, an inner corner where the tiles above and beside are filled and the one
// between them is open. Slopes count as filled, water (drawn, no shape) as open, and outside the map as
// filled, so ground running on into the next room shows no side at the seam.
TEST_F(TileMapTest, EdgesAreDrawnOnlyWhereATileMeetsOpenAir) {
  TileMap& map = MakeMap(R"({
    "m_tileSet": "resources/Tiles/edged.json",
    "m_layers": [{"name": "Ground", "rows": ["..#~", "/.##", "####"]}]
  })");
  map.Build();
  // Each quad names its picture by the left edge of its texture rectangle: tiles.png is 16 pixels wide,
  // the base pictures are 4 wide and the edges of edges.json one pixel each.
  const auto nameOf = [](float u, float width) -> std::string {
    const int x = int(std::lround(u * 16.0f));
    if (std::lround(width * 16.0f) == 4) return x == 0 ? "rock" : x == 4 ? "grass" : "water";
    const char* edges[] = {"top", "bottom", "left", "right", "innerTopLeft", "innerTopRight"};
    return edges[x];
  };
  std::map<std::pair<int, int>, std::vector<std::string>> drawn;
  for (MeshRenderer* r : map.Renderers()) {
    const Mesh& mesh = *r->Object().GetComponent<MeshFilter>()->mesh();
    for (std::size_t q = 0; q + 3 < mesh.vertices().size(); q += 4) {
      const Vec3 centre = (mesh.vertices()[q] + mesh.vertices()[q + 2]) * 0.5f;
      const Vec2 uv0 = mesh.uv()[q], uv1 = mesh.uv()[q + 2];
      drawn[{int(std::lround(centre.x)), int(std::lround(centre.y))}].push_back(nameOf(uv0.x, uv1.x - uv0.x));
    }
  }
  using Names = std::vector<std::string>;
  struct Case { int i, j; Names pictures; };
  const Case cases[] = {
      {2, 2, {"rock", "left", "right"}},        // open on the left and to the water; the map's top is no sky
      {3, 2, {"water"}},                         // a tile without edges draws only itself
      {0, 1, {"grass"}},                         // the slope's own picture carries its surface
      {2, 1, {"rock", "left", "innerTopRight"}}, // under rock, beside rock, water up and to the right
      {3, 1, {"rock", "top"}},                   // water above is open; the map's right side is not
      {0, 0, {"rock", "innerTopRight"}},         // a slope above counts as filled
      {1, 0, {"rock", "top"}},
      {2, 0, {"rock", "innerTopLeft"}},          // the foot of the wall at (2, 1)
      {3, 0, {"rock"}},                          // filled all round
  };
  EXPECT_EQ(drawn.count({1, 1}), 0u) << "the gap draws nothing";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + ", " + std::to_string(c.j));
    EXPECT_EQ((drawn[{c.i, c.j}]), c.pictures);
  }
}

TEST_F(TileMapTest, UnknownCharacterNamesFileLayerRowAndColumnAndCountsAsEmpty) {
  test::LogCapture log;
  TileMap& map = MakeMap(R"({"m_tileSet": "resources/Tiles/terrain.json",
                             "m_layers": [{"name": "Ground", "rows": ["#", "#x#"]}]})");
  map.Build();
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << ::testing::PrintToString(log.Texts(LogLevel::Error));
  const std::string error = log.Texts(LogLevel::Error)[0];
  EXPECT_NE(error.find("data/scenes/room.json"), std::string::npos) << error;
  EXPECT_NE(error.find("m_layers[0]"), std::string::npos) << error;
  EXPECT_NE(error.find("layer \"Ground\" row 1 column 1"), std::string::npos) << error;
  EXPECT_NE(error.find("'x'"), std::string::npos) << error;
  // The short top row is padded and warned about.
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "layer \"Ground\" row 0 has 1 tiles of 3"));
  // 'x' counts as empty: the left column is one rectangle two tiles high and the right tile stands alone.
  const MeshCollider* collider = map.LayerObject(0)->FindChild("Collider 0_0")->GetComponent<MeshCollider>();
  ASSERT_NE(collider, nullptr);
  ASSERT_EQ(collider->Pieces().size(), 2u);
  EXPECT_EQ(collider->Pieces()[0].points, (std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 1.5f}, {-0.5f, 1.5f}}));
  EXPECT_EQ(collider->Pieces()[1].points, (std::vector<Vec2>{{1.5f, -0.5f}, {2.5f, -0.5f}, {2.5f, 0.5f}, {1.5f, 0.5f}}));
}

TEST_F(TileMapTest, RebuildKeepsChunkObjectsAndWhatTheGameSetOnThem) {
  TileMap& map = MakeMap(TWO_LAYERS);
  map.Build();
  SceneObject* colliderObject = map.LayerObject(1)->FindChild("Collider 1_1");
  ASSERT_NE(colliderObject, nullptr);
  MeshCollider* collider = colliderObject->GetComponent<MeshCollider>();
  collider->SetIsTrigger(true);
  colliderObject->SetLayer(12);
  const MaterialRef copy = map.Renderers()[0]->material();   // a game-made copy, as a fading map takes

  map.SetTile(1, 2, 2, '.');   // chunk 1_1 loses its only tile
  map.SetTile(1, 0, 2, '#');   // chunk 0_1 gains one
  EXPECT_TRUE(map.NeedsBuild());
  Step();                      // rebuilt after the frame's LateUpdate
  EXPECT_FALSE(map.NeedsBuild());

  EXPECT_EQ(map.LayerObject(1)->FindChild("Collider 1_1"), colliderObject);
  EXPECT_FALSE(colliderObject->ActiveSelf());
  EXPECT_TRUE(collider->Pieces().empty());
  const MeshCollider* topLeft = map.LayerObject(1)->FindChild("Collider 0_1")->GetComponent<MeshCollider>();
  EXPECT_EQ(topLeft->Pieces().size(), 1u);   // the new tile in a chunk that had none

  map.SetTile(1, 2, 2, '#');
  map.Build();
  EXPECT_TRUE(colliderObject->ActiveSelf());
  EXPECT_TRUE(collider->IsTrigger());
  EXPECT_EQ(colliderObject->Layer(), 12);
  EXPECT_EQ(map.Renderers()[0]->sharedMaterial(), copy);
  EXPECT_EQ(ChildNames(*map.LayerObject(1)).size(), 8u);   // nothing duplicated
}

TEST_F(TileMapTest, SetTileOutsideTheMapIsRefused) {
  test::LogCapture log;
  TileMap& map = MakeMap(TWO_LAYERS);
  map.Build();
  map.SetTile(1, 3, 0, '#');
  map.SetTile(2, 0, 0, '#');
  map.SetTile(1, 0, -1, '#');
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_FALSE(map.NeedsBuild());
}

TEST_F(TileMapTest, BuildsAtItsFirstFrameWhenNobodyBuiltIt) {
  TileMap& map = MakeMap(TWO_LAYERS);
  EXPECT_EQ(map.Object().GetTransform().ChildCount(), 0u);
  Step();
  EXPECT_TRUE(map.IsBuilt());
  EXPECT_EQ(map.Object().GetTransform().ChildCount(), 2u);
}

TEST_F(TileMapTest, CreateNewMakesAnEmptyFourByFourMap) {
  TileMap& named = TileMap::CreateNew("Cave");
  EXPECT_EQ(named.Object().Name(), "CaveTilemap");
  EXPECT_EQ(named.width(), 4);
  EXPECT_EQ(named.height(), 4);
  named.Build();
  EXPECT_TRUE(named.Colliders().empty());
  TileMap& unnamed = TileMap::CreateNew("");
  EXPECT_EQ(unnamed.Object().Name(), "Tilemap" + std::to_string(unnamed.Object().InstanceId()));
}

TEST_F(TileMapTest, WithoutATileSetTilesDrawAsFlatSquaresUnderALabel) {
  test::LogCapture log;
  SceneObject& cameraObject = m_engine.CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({1, 1, -10});
  cameraObject.AddComponent<Camera>();
  TileMap& map = MakeMap(R"({"m_layers": [{"name": "Ground", "rows": ["#.", "##"]}]})", {}, "Bare");
  map.Build();
  ASSERT_NE(map.Object().GetComponent<TileMapLabel>(), nullptr);
  EXPECT_EQ(map.Colliders().size(), 1u);   // non-blank characters stay solid, so the room stays playable

  RenderWorld::Current().BuildFrame();
  const DrawList& list = RenderWorld::Current().List();
  const DrawItemInfo* label = list.FindItem("Bare");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->placeholder);
  EXPECT_NE(list.FindItem("Render 0_0"), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "has no tile set"));
}

}  // namespace
}  // namespace engine
