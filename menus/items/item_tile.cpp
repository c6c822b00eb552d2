/*
 * Copies a tile template under an anchor and resets the copy's position, scale, layer and empty
 * flag, so the values saved in the template do not carry over into the grid.
 */
#include "menus/items/item_tile.h"

#include "core/base/layers/quib_layers.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/scene/scene_object.h"

namespace game {

InventoryItemButton* MakeItemTile(const engine::AssetRef<engine::TemplateAsset>& tile, engine::SceneObject& anchor,
                                  int layer) {
  auto* button = engine::InstantiateAs<InventoryItemButton>(tile, &anchor);
  if (button == nullptr) return nullptr;
  engine::Transform& t = button->GetTransform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
  QuibLayers::SetAllChildrenToLayer(&t, layer);
  button->SetEmpty(false);
  return button;
}

}  // namespace game
