/*
 * Draws a map's name at the top left of its area, taking the box from the TileMap on the same
 * object.
 */
#include "engine/sprite/tile_map_label.h"

#include <limits>

#include "engine/core/scene/scene_object.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/render_context.h"
#include "engine/sprite/tile_map.h"

namespace engine {

TileMapLabel::TileMapLabel() {
  SetSortingOrder(std::numeric_limits<short>::max());   // over the map's own squares
}

bool TileMapLabel::LocalBounds(Bounds& out) const {
  const TileMap* map = Object().GetComponent<TileMap>();
  // Without a TileMap on the object there are no bounds, and `out` is left as it was.
  if (map == nullptr) return false;
  out = map->LocalBounds();
  return true;
}

void TileMapLabel::Render(RenderContext& context) {
  WarnOnce("tile map has no tile set; drawing flat squares");
  const Bounds box = bounds();
  const int item = context.BeginItem(*this, {}, true);
  const Vec2 topLeft = context.ToScreen({box.Min().x, box.Max().y, 0.0f});
  const Vec2 pen{topLeft.x + 2.0f, topLeft.y - 2.0f - float(BitmapFont::GLYPH_HEIGHT)};
  // The dark copy goes first, shifted by (1, -1), so the white text lies on top of its shadow.
  BitmapFont::Draw(context.List(), pen + Vec2{1.0f, -1.0f}, Object().Name(), Color(0, 0, 0, 0.8f), item);
  BitmapFont::Draw(context.List(), pen, Object().Name(), Color::White(), item);
}

}  // namespace engine
