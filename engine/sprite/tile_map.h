#pragma once

#include <string>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"
#include "engine/sprite/tile_collider_pieces.h"
#include "engine/sprite/tile_map_layer.h"
#include "engine/sprite/tile_set.h"

namespace engine {

class FieldSink;
class MeshCollider;
class MeshRenderer;
class SceneObject;

/// Room terrain: layers of tiles written as rows of characters, each character a tile of the tile set.
/// One unit per tile: tile (column i, row j counted from the bottom) is centred on the map's position +
/// (i, j), so the map covers (x - 0.5, y - 0.5) to (x - 0.5 + width, y - 0.5 + height). Every layer's
/// first row is the map's top row; short rows are padded with empty tiles.
///
/// Building makes the scene objects that draw and collide, below the map:
///   <layer name>                 one per layer (deactivate it to hide the layer)
///     Render <cx>_<cy>           per chunk of chunkSize x chunkSize tiles: MeshFilter + MeshRenderer
///     Collider <cx>_<cy>         per chunk of a colliding layer: one MeshCollider of convex pieces
/// Every render child of one texture shares one material. A rebuild reuses these objects by name and
/// only replaces their geometry, so what the game set on them (layer, trigger flag, shared material)
/// stays. The map builds at its first frame unless Build() ran before; SetTile marks it for a rebuild
/// at the next Build() or after the frame's LateUpdate.
class TileMap final : public Component {
public:
  static constexpr int DEFAULT_CHUNK_SIZE = 16;

  void Fields(FieldSink& f);
  void Start() override;
  void LateUpdate() override;

  /// A new root object named `name` + "Tilemap" (an empty name gives "Tilemap" and the object's id)
  /// holding a 4 x 4 map of empty tiles on one layer.
  static TileMap& CreateNew(const std::string& name);

  const AssetRef<TileSet>& tileSet() const { return m_tileSet; }
  void SetTileSet(AssetRef<TileSet> tileSet);
  const std::vector<TileMapLayer>& layers() const { return m_layers; }
  void SetLayers(std::vector<TileMapLayer> layers);
  int chunkSize() const { return m_chunkSize; }
  void SetChunkSize(int size);

  /// In tiles: the longest row of any layer, and the most rows of any layer.
  int width() const;
  int height() const;
  /// The map's area in its own space: (-0.5, -0.5) to (width - 0.5, height - 0.5), z 0.
  Bounds LocalBounds() const;

  /// The character at column i, row j (from the bottom) of a layer; '\0' outside the rows.
  char GetTile(int layer, int i, int j) const;
  /// Writes a character (padding the row when short) and marks the map for a rebuild. Positions outside
  /// the map or an unknown layer are refused with a warning.
  void SetTile(int layer, int i, int j, char c);

  /// Builds meshes and colliders now when never built or marked for a rebuild; otherwise nothing.
  void Build();
  bool IsBuilt() const { return m_built; }
  bool NeedsBuild() const { return m_dirty || !m_built; }

  /// The object of layer `index` once built (null before, or for an unknown index).
  SceneObject* LayerObject(int index) const;
  /// The built chunk renderers and colliders, in layer then chunk order.
  std::vector<MeshRenderer*> Renderers() const;
  std::vector<MeshCollider*> Colliders() const;

private:
  struct Cell {
    const TileDef* tile = nullptr;   // null: empty
    char c = '\0';
  };
  struct Group {                      // the quads of one texture within a chunk
    const Texture* texture = nullptr;
    TextureRef keep;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
  };

  void ResolveLayer(int layer, std::vector<Cell>& cells, bool report);
  SceneObject& ChildNamed(SceneObject& parent, const std::string& name, std::vector<SceneObject*>& used);
  MaterialRef MaterialFor(const TextureRef& texture);
  /// One tile-sized quad at (i, j) in the group of the sprite's texture; a null sprite is a flat square.
  static void AddQuad(std::vector<Group>& groups, const Sprite* sprite, Color color, int i, int j);
  void BuildLayer(int index, const std::vector<Cell>& cells, std::vector<SceneObject*>& usedLayers);

  AssetRef<TileSet> m_tileSet;
  std::vector<TileMapLayer> m_layers;
  int m_chunkSize = DEFAULT_CHUNK_SIZE;

  bool m_built = false;
  bool m_dirty = false;
  bool m_reported = false;            // bad characters and short rows are reported at the first build only
  bool m_warnedNoTileSet = false;
  std::vector<std::pair<const Texture*, MaterialRef>> m_materials;   // one shared material per texture
  std::vector<Ref<SceneObject>> m_layerObjects;                      // by layer index, after a build
};

}  // namespace engine
