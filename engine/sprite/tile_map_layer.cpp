/*
 * Reads and writes one tile map layer as JSON, both through the single field list in
 * TileMapLayer::Fields.
 */
#include "engine/sprite/tile_map_layer.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kinds.h"
#include "engine/core/reflect/field_sink.h"

namespace engine {

void TileMapLayer::Fields(FieldSink& f) {
  f.Add("name", name);
  f.Add("rows", rows);
  f.Add("collide", collide);
}

bool FieldTraits<TileMapLayer>::Read(const nlohmann::json& json, TileMapLayer& value, FieldReadContext& ctx) {
  if (!detail::ReadRecord(json, &value, &detail::VisitRecord<TileMapLayer>, ctx)) return false;
  // `source` is not in Fields, so it is not written out with the layer; it is filled only after a
  // successful read.
  value.source = ctx.Source() + ": " + ctx.Path();
  return true;
}

nlohmann::json FieldTraits<TileMapLayer>::Write(const TileMapLayer& value, FieldWriteContext& ctx) {
  return detail::WriteRecord(const_cast<TileMapLayer*>(&value), &detail::VisitRecord<TileMapLayer>, ctx);
}

}  // namespace engine
