/*
 * Registers the sprite module's components and enums with a type registry under the names given
 * here.
 */
#include "engine/sprite/register_sprite_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/sprite/frame_sprite.h"
#include "engine/sprite/sprite_animator.h"
#include "engine/sprite/sprite_camera.h"
#include "engine/sprite/sprite_clip_library.h"
#include "engine/sprite/tile_map.h"
#include "engine/sprite/tile_map_label.h"
#include "engine/sprite/tile_set.h"

namespace engine {

void RegisterSpriteTypes(TypeRegistry& registry) {
  registry.AddComponent<FrameSprite>("FrameSprite");
  // The only explicit execution order here: -200 puts the animator ahead of the game's components.
  registry.AddComponent<SpriteAnimator>("SpriteAnimator", SpriteAnimator::EXECUTION_ORDER);
  // The quoted words are the values files use, such as "wrap": "once" in a clip library; renaming
  // one breaks existing data.
  registry.AddEnum<SpriteClipWrap>("SpriteClipWrap",
                                   {{"loop", SpriteClipWrap::Loop}, {"once", SpriteClipWrap::Once}, {"pingpong", SpriteClipWrap::PingPong}});
  registry.AddComponent<SpriteCamera>("SpriteCamera");
  registry.AddComponent<TileMap>("TileMap");
  registry.AddComponent<TileMapLabel>("TileMapLabel");
  registry.AddEnum<TileSlope>("TileSlope", {{"none", TileSlope::None}, {"upRight", TileSlope::UpRight}, {"upLeft", TileSlope::UpLeft}});
}

}  // namespace engine
