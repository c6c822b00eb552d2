#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// The name label a tile map without a tile set carries over its flat squares, so a map without art
/// still says what it is. Added and switched on by TileMap::Build; drawn as a placeholder item.
class TileMapLabel final : public Renderer {
public:
  TileMapLabel();
  bool LocalBounds(Bounds& out) const override;
  void Render(RenderContext& context) override;
};

}  // namespace engine
