#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "menus/items/inventory_item_button.h"

namespace engine {
class SceneObject;
}

namespace game {

/// One item grid tile made from `tile` under `anchor`: sitting on the anchor at its own size, drawn on
/// `layer` (the grid's, so the menu camera sees it) and ready to show an item. Null when the template
/// does not make a tile (the copy logs why).
InventoryItemButton* MakeItemTile(const engine::AssetRef<engine::TemplateAsset>& tile, engine::SceneObject& anchor,
                                  int layer);

}  // namespace game
