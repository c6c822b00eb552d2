#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/reflect/field_kind.h"

namespace engine {

class FieldSink;

/// One layer of a tile map as authored: rows of characters, the first row the top row of the map.
/// Files write it as {"name": "Ground", "rows": ["....", "####"], "collide": true}.
struct TileMapLayer {
  std::string name;
  std::vector<std::string> rows;
  bool collide = true;        // solid and slope tiles of this layer make terrain colliders
  std::string source;         // "<file>: <key path>" it was read from, for error lines; empty when made in code

  void Fields(FieldSink& f);
};

/// Reads the layer's fields and remembers where it was read, so a bad tile found when the map is built
/// can still be reported with its file and key.
template <>
struct FieldTraits<TileMapLayer> {
  static bool Read(const nlohmann::json& json, TileMapLayer& value, FieldReadContext& ctx);
  static nlohmann::json Write(const TileMapLayer& value, FieldWriteContext& ctx);
  static void Copy(const TileMapLayer& from, TileMapLayer& to, FieldCopyContext&) { to = from; }
};

}  // namespace engine
