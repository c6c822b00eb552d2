#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/color.h"
#include "engine/core/resources/asset.h"
#include "engine/render/sprite.h"
#include "engine/sprite/tile_collider_pieces.h"

namespace engine {

class FieldSink;
class ResourceCache;

/// Which way a slope tile rises.
enum class TileSlope { None, UpRight, UpLeft };

/// Pictures a tile map draws over a tile where its terrain meets open air, so tiles join up: the top edge
/// (grass, moss, snow) only where the tile above is open, a side only where that side is open, and an
/// inner corner where the tiles above and beside are filled but the one between them is open (the foot
/// of a wall). Each is a whole-tile picture, clear where it adds nothing. A tile is open when it is
/// empty or has no shape; a slope counts as filled, and so does everything outside the map, so ground
/// that runs on into the next room shows no side at the seam.
struct TileEdges {
  SpriteRef top, bottom, left, right;
  SpriteRef innerTopLeft, innerTopRight;

  void Fields(FieldSink& f);
};

/// One character of a tile set: its picture, tint and what it is for collision. A tile with neither a
/// sprite nor a colour draws nothing (a collision-only tile, as slopes usually are).
struct TileDef {
  SpriteRef sprite;                 // null: no picture
  bool solid = false;               // a full unit square of terrain
  TileSlope slope = TileSlope::None;
  bool empty = false;               // nothing at all: no picture, no collider
  Color color = Color::White();     // tints the sprite; without a sprite, a flat square of this colour
  bool hasColor = false;            // set when the file gives "color"
  bool spriteMissing = false;       // the file named a sprite that could not be found
  TileEdges edges;                  // drawn over the picture where the tile meets open air

  void Fields(FieldSink& f);
  /// What the tile is for the terrain collider.
  TileShape Shape() const;
  /// True when the tile draws anything (a sprite, a colour, or a placeholder for a missing sprite).
  bool Draws() const { return !empty && (sprite != nullptr || hasColor || spriteMissing); }
};

/// Characters to tiles: data/resources/Tiles/NAME.json,
///   {"#": {"sprite": "resources/Sprites/tiles.json#rock", "solid": true}, "/": {"slope": "upRight"},
///    "\\": {"slope": "upLeft"}, ".": {"empty": true}, "~": {"sprite": "...", "solid": false, "color": [...]}}
/// Keys are single ASCII characters; a longer key or a bad entry is an error naming the file and key.
class TileSet final : public Asset {
public:
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();

  /// The tile of a character, or null when the set has none.
  const TileDef* Find(char c) const {
    const TileDef& t = m_tiles[std::uint8_t(c)];
    return m_known[std::uint8_t(c)] ? &t : nullptr;
  }
  /// Adds or replaces a character's tile (tile sets made in code).
  void Set(char c, TileDef tile);

  /// Reads a tile set's JSON; `source` names the file in error lines.
  static std::shared_ptr<TileSet> Parse(std::string_view text, const std::string& source, ResourceCache* cache = nullptr);

private:
  std::array<TileDef, 256> m_tiles{};
  std::array<bool, 256> m_known{};
};

}  // namespace engine
