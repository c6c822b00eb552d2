#include "engine/sprite/register_sprite_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/sprite/tile_map.h"
#include "engine/sprite/tile_map_label.h"
#include "engine/sprite/tile_set.h"

namespace engine {

void RegisterSpriteTypes(TypeRegistry& registry) {
  registry.AddComponent<TileMap>("TileMap");
  registry.AddComponent<TileMapLabel>("TileMapLabel");
  registry.AddEnum<TileSlope>("TileSlope", {{"none", TileSlope::None}, {"upRight", TileSlope::UpRight}, {"upLeft", TileSlope::UpLeft}});
}

}  // namespace engine
