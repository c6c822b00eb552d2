#pragma once

#include <string>
#include <vector>

#include "engine/core/resources/resources.h"
#include "engine/sprite/tile_map.h"
#include "tests/objects/blocks/blocks_fixture.h"

namespace game::test {

/// Tile maps of the forest's earth for the level-object tiles.
class TilesTest : public BlocksTest {
protected:
  static engine::TileMapLayer Layer(const std::string& name, std::vector<std::string> rows) {
    engine::TileMapLayer layer;
    layer.name = name;
    layer.rows = std::move(rows);
    return layer;
  }

  /// A map of `rows` (first row on top) of one layer named `layer`, with the bottom-left tile centred on
  /// `at`, under `parent` when given.
  engine::TileMap& Map(const std::string& name, engine::Vec2 at, std::vector<std::string> rows,
                       engine::SceneObject* parent = nullptr, const std::string& layer = "Ground") {
    engine::SceneObject& o = engine::SceneObject::Create(name, parent);
    o.GetTransform().SetPosition({at.x, at.y, 0.0f});
    engine::TileMap& map = o.AddComponent<engine::TileMap>();
    map.SetTileSet(engine::Resources::Load<engine::TileSet>("Tiles/forest"));
    map.SetLayers({Layer(layer, std::move(rows))});
    return map;
  }
};

}  // namespace game::test
