/*
 * Turns layers of character rows into scene objects that draw and collide, one chunk of tiles at a
 * time. The setters and SetTile only change the data and set m_dirty; Build, called from Start,
 * LateUpdate or directly, does the work. For each layer in turn ResolveLayer maps characters to
 * tile definitions in a bottom-up cell grid, then BuildLayer cuts that grid into chunks, gathers
 * quads per texture through AddQuad and passes the shapes to BuildTileColliderPieces. ChildNamed
 * finds objects from an earlier build by name, so the names are what ties one build to the next.
 */
#include "engine/sprite/tile_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sprite/tile_map_label.h"

namespace engine {
namespace {

// Characters that mean "nothing here" when there is no tile set to say so.
bool IsBlank(char c) { return c == '\0' || c == '.' || c == ' '; }

// A flat colour of its own for each character, the same in every run, for maps without tile art.
Color ColorOfChar(char c) {
  // The product wraps at 32 bits and its upper 24 bits give one byte per channel, scaled to 0.35
  // to 0.90 so no colour is near black or full white. '#' (35) gives 0xA195A3 after the shift: red
  // takes the low byte 163 and becomes about 0.70.
  std::uint32_t h = (std::uint8_t(c) * 2654435761u) >> 8;
  const float r = 0.35f + 0.55f * float(h & 0xFFu) / 255.0f;
  const float g = 0.35f + 0.55f * float((h >> 8) & 0xFFu) / 255.0f;
  const float b = 0.35f + 0.55f * float((h >> 16) & 0xFFu) / 255.0f;
  return {r, g, b, 1.0f};
}

std::string ChunkSuffix(int cx, int cy) { return std::to_string(cx) + "_" + std::to_string(cy); }

// A tile of no tile set: every non-blank character is a solid flat square, so the room stays playable.
const TileDef& FlatTile() {
  // hasColor makes Draws() true for a tile without a sprite; the default white is not used, as
  // BuildLayer takes ColorOfChar when there is no tile set. Being static, the tile outlives the
  // cells that point at it.
  static const TileDef tile = [] {
    TileDef t;
    t.solid = true;
    t.hasColor = true;
    return t;
  }();
  return tile;
}

}  // namespace

void TileMap::Fields(FieldSink& f) {
  // No setter runs here, so a chunk size below 1 is not checked at this point; Build and
  // BuildLayer deal with it later.
  f.Add("m_tileSet", m_tileSet);
  f.Add("m_layers", m_layers);
  f.Add("m_chunkSize", m_chunkSize);
}

void TileMap::Start() {
  if (!m_built) Build();
}

void TileMap::LateUpdate() {
  if (m_dirty) Build();
}

TileMap& TileMap::CreateNew(const std::string& name) {
  SceneObject& object = SceneObject::Create(name + "Tilemap");
  if (name.empty()) object.SetName("Tilemap" + std::to_string(object.InstanceId()));
  TileMap& map = object.AddComponent<TileMap>();
  TileMapLayer layer;
  layer.name = "Layer 0";
  layer.rows.assign(4, std::string(4, '.'));
  map.SetLayers({std::move(layer)});
  return map;
}

void TileMap::SetTileSet(AssetRef<TileSet> tileSet) {
  m_tileSet = std::move(tileSet);
  m_dirty = true;
}

void TileMap::SetLayers(std::vector<TileMapLayer> layers) {
  m_layers = std::move(layers);
  m_dirty = true;
}

void TileMap::SetChunkSize(int size) {
  if (size < 1) {
    Log::Warning("tile map '" + Name() + "': chunk size " + std::to_string(size) + " is below 1; using 1", &Object());
    size = 1;
  }
  m_chunkSize = size;
  m_dirty = true;
}

int TileMap::width() const {
  std::size_t w = 0;
  for (const TileMapLayer& layer : m_layers)
    for (const std::string& row : layer.rows) w = std::max(w, row.size());
  return int(w);
}

int TileMap::height() const {
  std::size_t h = 0;
  for (const TileMapLayer& layer : m_layers) h = std::max(h, layer.rows.size());
  return int(h);
}

Bounds TileMap::LocalBounds() const {
  return Bounds::FromMinMax({-0.5f, -0.5f, 0.0f}, {float(width()) - 0.5f, float(height()) - 0.5f, 0.0f});
}

char TileMap::GetTile(int layer, int i, int j) const {
  if (layer < 0 || layer >= int(m_layers.size()) || i < 0 || j < 0) return '\0';
  // Rows are stored top first while j counts from the bottom, and the flip uses the height of the
  // whole map, not of this layer: in a map 4 high, j = 0 is rows[3], which a layer of two rows
  // does not have, so it gives '\0'.
  const int r = height() - 1 - j;
  const std::vector<std::string>& rows = m_layers[std::size_t(layer)].rows;
  if (r < 0 || r >= int(rows.size()) || i >= int(rows[std::size_t(r)].size())) return '\0';
  return rows[std::size_t(r)][std::size_t(i)];
}

void TileMap::SetTile(int layer, int i, int j, char c) {
  const int w = width(), h = height();
  if (layer < 0 || layer >= int(m_layers.size()) || i < 0 || j < 0 || i >= w || j >= h) {
    Log::Warning("tile map '" + Name() + "': SetTile(" + std::to_string(layer) + ", " + std::to_string(i) + ", " +
                     std::to_string(j) + ") is outside the map (" + std::to_string(m_layers.size()) + " layers, " +
                     std::to_string(w) + " x " + std::to_string(h) + "); ignored",
                 &Object());
    return;
  }
  std::vector<std::string>& rows = m_layers[std::size_t(layer)].rows;
  const std::size_t r = std::size_t(h - 1 - j);
  // The layer may have fewer rows or a shorter row than the map, so both grow up to the written
  // tile. As i < w and r < h, this never changes the map's width or height, and j keeps meaning
  // the same row.
  if (rows.size() <= r) rows.resize(r + 1);
  std::string& row = rows[r];
  if (row.size() <= std::size_t(i)) row.resize(std::size_t(i) + 1, '.');
  if (row[std::size_t(i)] == c) return;
  row[std::size_t(i)] = c;
  m_dirty = true;
}

// Fills `cells` with w x h entries in the order TileShapeGrid uses, j * w + i from the bottom row.
// Every cell starts empty, so short rows and absent bottom rows need no padding of their own. The
// tile pointers lead into the tile set or to FlatTile, so they must not be kept beyond the build.
void TileMap::ResolveLayer(int index, std::vector<Cell>& cells, bool report) {
  const TileMapLayer& layer = m_layers[std::size_t(index)];
  const int w = width(), h = height();
  cells.assign(std::size_t(w) * std::size_t(h), Cell{});
  const TileSet* set = m_tileSet.Get();
  const std::string where = layer.source.empty() ? "tile map '" + Name() + "'" : layer.source;
  const std::string layerName = "layer \"" + layer.name + "\"";
  for (std::size_t r = 0; r < layer.rows.size(); ++r) {
    const std::string& row = layer.rows[r];
    if (report && int(row.size()) < w)
      Log::Warning(where + ": " + layerName + " row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                       " tiles of " + std::to_string(w) + "; padded with empty tiles",
                   &Object());
    const int j = h - 1 - int(r);
    for (std::size_t i = 0; i < row.size(); ++i) {
      const char c = row[i];
      Cell& cell = cells[std::size_t(j) * std::size_t(w) + i];
      cell.c = c;
      if (set == nullptr) {
        if (!IsBlank(c)) cell.tile = &FlatTile();
        continue;
      }
      const TileDef* tile = set->Find(c);
      // With a tile set, blanks get no special treatment: '.' or a space must be in the set too,
      // or it is reported as unknown. An entry marked empty is known and gives an empty cell in
      // silence.
      if (tile == nullptr) {
        if (report)
          Log::Error(where + ": " + layerName + " row " + std::to_string(r) + " column " + std::to_string(i) +
                         ": unknown tile character '" + std::string(1, c) + "'; counted as empty",
                     &Object());
        continue;
      }
      if (!tile->empty) cell.tile = tile;
    }
  }
}

// `used` keeps children of the same name apart: for two layers both called "Ground" the second
// call skips the child already taken and finds or creates another. The search follows child order,
// so a rebuild hands them out as before while that order stands. Only a new child takes the
// parent's layer; a found one keeps its own.
SceneObject& TileMap::ChildNamed(SceneObject& parent, const std::string& name, std::vector<SceneObject*>& used) {
  const Transform& t = parent.GetTransform();
  for (std::size_t k = 0; k < t.ChildCount(); ++k) {
    SceneObject& child = t.Child(k).Object();
    if (child.Name() == name && !child.IsDestroyRequested() &&
        std::find(used.begin(), used.end(), &child) == used.end()) {
      used.push_back(&child);
      return child;
    }
  }
  SceneObject& child = SceneObject::Create(name, &parent);
  child.SetLayer(parent.Layer());
  used.push_back(&child);
  return child;
}

MaterialRef TileMap::MaterialFor(const TextureRef& texture) {
  for (const auto& [tex, material] : m_materials)
    if (tex == texture.get()) return material;
  MaterialRef material = Material::Create(nullptr, Name() + (texture != nullptr ? " tiles" : " flat tiles"));
  if (texture != nullptr) material->SetMainTexture(texture);
  m_materials.emplace_back(texture.get(), material);
  return material;
}

void TileMap::Build() {
  if (m_built && !m_dirty) return;
  const bool report = !m_reported;
  m_reported = true;
  if (m_tileSet == nullptr && !m_warnedNoTileSet) {
    m_warnedNoTileSet = true;
    Log::Warning("tile map '" + Name() + "' has no tile set; its tiles draw as flat squares", &Object());
  }
  // SetChunkSize warns, corrects the value and sets m_dirty; the flags are written at the end of
  // this method, so that does not lead to a second build.
  if (report && m_chunkSize < 1) SetChunkSize(m_chunkSize);

  // Without tile art the map carries one label with its name, as every renderer without art does.
  TileMapLabel* label = Object().GetComponent<TileMapLabel>();
  if (m_tileSet == nullptr && label == nullptr) label = &Object().AddComponent<TileMapLabel>();
  if (label != nullptr) label->SetEnabled(m_tileSet == nullptr);

  std::vector<SceneObject*> usedLayers;
  std::vector<Cell> cells;
  m_layerObjects.clear();
  for (int k = 0; k < int(m_layers.size()); ++k) {
    ResolveLayer(k, cells, report);
    BuildLayer(k, cells, usedLayers);
  }
  m_built = true;
  m_dirty = false;
}

void TileMap::AddQuad(std::vector<Group>& groups, const Sprite* sprite, Color color, int i, int j) {
  const bool textured = sprite != nullptr && sprite->texture() != nullptr;
  if (sprite != nullptr && !textured) return;   // an edge picture without a texture adds nothing
  const TextureRef& texture = textured ? sprite->texture() : TextureRef();
  // Quads of one texture share a mesh, so a chunk gets as many render children as it has textures.
  // Null is a key too: it gathers the flat squares.
  auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.texture == texture.get(); });
  if (g == groups.end()) {
    groups.push_back(Group{texture.get(), texture, {}, {}, {}, {}});
    g = groups.end() - 1;
  }
  const Rect uv = textured ? sprite->uvRect() : Rect(0, 0, 1, 1);
  const float x0 = float(i) - 0.5f, x1 = float(i) + 0.5f, y0 = float(j) - 0.5f, y1 = float(j) + 0.5f;
  // Corners go counter-clockwise from the bottom left, and the uv list must keep the same order.
  // The second quad of a group has base 4 and adds triangles 4, 5, 6 and 4, 6, 7.
  const int base = int(g->vertices.size());
  g->vertices.insert(g->vertices.end(), {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}});
  g->uv.insert(g->uv.end(), {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height},
                             {uv.x, uv.y + uv.height}});
  g->colors.insert(g->colors.end(), 4, color);
  g->triangles.insert(g->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void TileMap::BuildLayer(int index, const std::vector<Cell>& cells, std::vector<SceneObject*>& usedLayers) {
  const TileMapLayer& layer = m_layers[std::size_t(index)];
  const std::string layerName = layer.name.empty() ? "Layer " + std::to_string(index) : layer.name;
  SceneObject& layerObject = ChildNamed(Object(), layerName, usedLayers);
  m_layerObjects.emplace_back(&layerObject);

  // With a chunk size of 0 the loops below would never end, hence the lower limit of 1. Chunks at
  // the right and top may be smaller: with w = 20 and cs = 16 the columns are [0, 16) and [16,
  // 20).
  const int w = width(), h = height(), cs = std::max(1, m_chunkSize);
  TileShapeGrid shapes;
  shapes.width = w;
  shapes.height = h;
  shapes.shapes.resize(cells.size());
  for (std::size_t n = 0; n < cells.size(); ++n)
    shapes.shapes[n] = cells[n].tile != nullptr ? cells[n].tile->Shape() : TileShape::Empty;

  std::vector<SceneObject*> usedChunks;
  std::vector<Group> groups;
  std::vector<std::vector<Vec2>> pieces;
  for (int cy = 0; cy * cs < h; ++cy) {
    for (int cx = 0; cx * cs < w; ++cx) {
      const TileRange range{cx * cs, cy * cs, std::min(w, (cx + 1) * cs), std::min(h, (cy + 1) * cs)};
      groups.clear();
      for (int j = range.j0; j < range.j1; ++j) {
        for (int i = range.i0; i < range.i1; ++i) {
          const Cell& cell = cells[std::size_t(j) * std::size_t(w) + std::size_t(i)];
          if (cell.tile == nullptr || !cell.tile->Draws()) continue;
          const TileDef& tile = *cell.tile;
          Color color = tile.color;
          if (!tile.sprite || !tile.sprite->texture()) {
            // The colour made from the character stands in when there is no tile set or the tile
            // has no colour of its own, which is how a tile with a missing sprite still shows.
            // Flat squares take no edge pictures.
            if (m_tileSet == nullptr || !tile.hasColor) color = ColorOfChar(cell.c);
            AddQuad(groups, nullptr, color, i, j);
            continue;
          }
          AddQuad(groups, tile.sprite.get(), color, i, j);
          // Looks at the cells of the whole layer, not just this chunk, so no edges appear along
          // chunk borders. Other layers are not consulted.
          const auto open = [&](int di, int dj) {
            const int x = i + di, y = j + dj;
            if (x < 0 || y < 0 || x >= w || y >= h) return false;
            const TileDef* t = cells[std::size_t(y) * std::size_t(w) + std::size_t(x)].tile;
            return t == nullptr || t->Shape() == TileShape::Empty;
          };
          // Sides under the top, so the top edge's grass runs over the corner of an open side.
          const TileEdges& e = tile.edges;
          const auto over = [&](bool when, const SpriteRef& edge) {
            if (when && edge != nullptr) AddQuad(groups, edge.get(), color, i, j);
          };
          over(open(-1, 0), e.left);
          over(open(1, 0), e.right);
          over(open(0, -1), e.bottom);
          over(open(0, 1), e.top);
          // For tile (5, 0) with (5, 1) and (4, 0) filled and (4, 1) open, the three calls give
          // false, false and true, so the left inner corner is drawn.
          over(!open(0, 1) && !open(-1, 0) && open(-1, 1), e.innerTopLeft);
          over(!open(0, 1) && !open(1, 0) && open(1, 1), e.innerTopRight);
        }
      }
      // Textured groups first, so the first render child of a chunk is the one with the map's art.
      std::stable_sort(groups.begin(), groups.end(),
                       [](const Group& a, const Group& b) { return (a.texture != nullptr) > (b.texture != nullptr); });
      for (std::size_t g = 0; g < groups.size(); ++g) {
        std::string name = "Render " + ChunkSuffix(cx, cy);
        if (g > 0) name += " (" + std::to_string(g) + ")";
        SceneObject& chunk = ChildNamed(layerObject, name, usedChunks);
        // A chunk that lost its tiles in an earlier rebuild was switched off at the end of this
        // method and needs switching on again.
        chunk.SetActive(true);
        MeshFilter* filter = chunk.GetComponent<MeshFilter>();
        if (filter == nullptr) filter = &chunk.AddComponent<MeshFilter>();
        MeshRef mesh = filter->mesh();
        if (mesh == nullptr) {
          mesh = Mesh::Create(Name() + " " + layerName + " " + name);
          filter->SetMesh(mesh);
        }
        mesh->Clear();
        mesh->SetVertices(std::move(groups[g].vertices));
        mesh->SetUv(std::move(groups[g].uv));
        mesh->SetColors(std::move(groups[g].colors));
        mesh->SetTriangles(std::move(groups[g].triangles));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        MeshRenderer* renderer = chunk.GetComponent<MeshRenderer>();
        if (renderer == nullptr) renderer = &chunk.AddComponent<MeshRenderer>();
        if (renderer->sharedMaterial() == nullptr) renderer->SetSharedMaterial(MaterialFor(groups[g].keep));
      }
      // Leaving here, or below when there are no pieces, keeps a collider object of an earlier
      // build out of usedChunks, so the last loop empties it and switches it off.
      if (!layer.collide) continue;
      BuildTileColliderPieces(shapes, range, pieces);
      if (pieces.empty()) continue;
      SceneObject& chunk = ChildNamed(layerObject, "Collider " + ChunkSuffix(cx, cy), usedChunks);
      chunk.SetActive(true);
      MeshCollider* collider = chunk.GetComponent<MeshCollider>();
      if (collider == nullptr) collider = &chunk.AddComponent<MeshCollider>();
      collider->SetPieces(std::move(pieces), layer.source);
      pieces = {};
    }
  }
  // Chunks that had tiles before a rebuild and have none now stay as objects (keeping what the game set
  // on them) but are switched off.
  const Transform& t = layerObject.GetTransform();
  for (std::size_t k = 0; k < t.ChildCount(); ++k) {
    SceneObject& child = t.Child(k).Object();
    // rfind from position 0 tests for a prefix. Other children of the layer object are left alone,
    // but an unclaimed child whose name starts with one of these two words and a space is emptied
    // and switched off.
    const bool chunkObject = child.Name().rfind("Render ", 0) == 0 || child.Name().rfind("Collider ", 0) == 0;
    if (chunkObject && std::find(usedChunks.begin(), usedChunks.end(), &child) == usedChunks.end()) {
      if (MeshFilter* filter = child.GetComponent<MeshFilter>(); filter != nullptr && filter->mesh() != nullptr)
        filter->mesh()->Clear();
      if (MeshCollider* collider = child.GetComponent<MeshCollider>()) collider->SetPieces({});
      child.SetActive(false);
    }
  }
}

SceneObject* TileMap::LayerObject(int index) const {
  if (index < 0 || index >= int(m_layerObjects.size())) return nullptr;
  return m_layerObjects[std::size_t(index)].Get();
}

std::vector<MeshRenderer*> TileMap::Renderers() const {
  std::vector<MeshRenderer*> out;
  for (const Ref<SceneObject>& layer : m_layerObjects)
    if (SceneObject* o = layer.Get()) o->GetComponentsInChildren<MeshRenderer>(out, true);
  return out;
}

std::vector<MeshCollider*> TileMap::Colliders() const {
  std::vector<MeshCollider*> out;
  for (const Ref<SceneObject>& layer : m_layerObjects)
    if (SceneObject* o = layer.Get()) o->GetComponentsInChildren<MeshCollider>(out, true);
  return out;
}

}  // namespace engine
