/*
 * Works out what the item grids' slots show as plain strings and flags, without touching any
 * widget.
 */
#include "menus/shop/item_grid_fill.h"

#include "engine/ui/number_format.h"
#include "menus/shop/shop_purchase.h"

namespace game {

std::vector<std::string> ConsumableSlotIds(const InventoryData::Quantities& consumables, int slots) {
  // Clamped because a negative count would convert to a huge size.
  std::vector<std::string> ids(slots > 0 ? slots : 0);
  size_t next = 0;
  // With 5 slots and counts of 3 and 4, the first id fills slots 0 to 2 and the second slots 3 and
  // 4; its last two units are left out.
  for (const auto& [id, count] : consumables)
    for (std::int32_t unit = 0; unit < count && next < ids.size(); ++unit) ids[next++] = id;
  return ids;
}

std::vector<RightTile> RightGridTiles(const std::vector<std::string>& ids, int slots, bool displayPrice,
                                      const std::function<std::int32_t(std::string_view)>& getPrice,
                                      const InventoryService* inventory) {
  std::vector<RightTile> tiles(slots > 0 ? slots : 0);
  for (size_t i = 0; i < tiles.size() && i < ids.size(); ++i) {
    RightTile& tile = tiles[i];
    tile.itemId = ids[i];
    tile.iconId = ids[i];
    if (!displayPrice || !getPrice) continue;
    if (inventory != nullptr && IsOwnedUpgrade(*inventory, ids[i])) {
      // Only the icon changes; itemId stays the plain id, so the tile still names its item when
      // chosen.
      tile.iconId += SOLD_ICON_SUFFIX;
      continue;
    }
    tile.withPrice = true;
    tile.price = engine::ui::FormatNumber(getPrice(ids[i]), 0);
  }
  return tiles;
}

}  // namespace game
