/*
 * Loads tile sets from JSON and tells what each tile is for collision. The asset type's loader
 * reads the text and hands it to TileSet::Parse, which reads each entry into a TileDef and stores
 * it with Set under its character. Errors go to the read context, and one bad entry does not stop
 * the others.
 */
#include "engine/sprite/tile_set.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/render_field_kinds.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadTileSetFile(const std::filesystem::path& file, const std::string& path, ResourceCache& cache) {
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return TileSet::Parse(*text, "data/" + path, &cache);
}

}  // namespace

void TileEdges::Fields(FieldSink& f) {
  f.Add("top", top);
  f.Add("bottom", bottom);
  f.Add("left", left);
  f.Add("right", right);
  f.Add("innerTopLeft", innerTopLeft);
  f.Add("innerTopRight", innerTopRight);
}

void TileDef::Fields(FieldSink& f) {
  f.Add("sprite", sprite);
  f.Add("solid", solid);
  f.Add("slope", slope);
  f.Add("empty", empty);
  f.Add("color", color);
  f.Add("edges", edges);
}

TileShape TileDef::Shape() const {
  // The order decides: empty beats everything, then a slope beats solid, so a tile with both solid
  // and an UpRight slope collides as a triangle.
  if (empty) return TileShape::Empty;
  switch (slope) {
    case TileSlope::UpRight: return TileShape::SlopeUpRight;
    case TileSlope::UpLeft: return TileShape::SlopeUpLeft;
    case TileSlope::None: break;
  }
  return solid ? TileShape::Solid : TileShape::Empty;
}

const AssetType& TileSet::Kind() {
  static const AssetType type{"tile set", {".json"}, &LoadTileSetFile};
  return type;
}

void TileSet::Set(char c, TileDef tile) {
  // char may be signed, so the cast keeps the index within 0 to 255.
  m_tiles[std::uint8_t(c)] = std::move(tile);
  m_known[std::uint8_t(c)] = true;
}

std::shared_ptr<TileSet> TileSet::Parse(std::string_view text, const std::string& source, ResourceCache* cache) {
  auto set = std::make_shared<TileSet>();
  FieldReadContext ctx(source, cache != nullptr ? cache->Registry() : nullptr, cache);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  // Unusable text still gives a set, one with no tiles, rather than null.
  if (!json.has_value()) return set;
  if (!json->is_object()) {
    ctx.FailFile("expected a JSON object of characters to tiles");
    return set;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    FieldReadContext::Scope scope(ctx, it.key());
    if (it.key().size() != 1 || std::uint8_t(it.key()[0]) >= 0x80) {
      ctx.Fail("a tile key must be one ASCII character; entry ignored");
      continue;
    }
    TileDef tile;
    if (!ReadRecord(*it, tile, ctx)) continue;
    if (it->is_object()) {
      // The colour defaults to white, so only the JSON can tell whether one was given. The missing
      // sprite mark makes Draws() true, so the tile shows as a placeholder.
      tile.hasColor = it->contains("color");
      const auto sprite = it->find("sprite");
      tile.spriteMissing = sprite != it->end() && !sprite->is_null() && tile.sprite == nullptr;
    }
    set->Set(it.key()[0], std::move(tile));
  }
  return set;
}

}  // namespace engine
