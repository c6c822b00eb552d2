#pragma once

#include "economy/items/item.h"
#include "economy/items/inventory_service.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/model.h"

namespace game {

/// A presenter's model holding the inventory service, for menus that only read items.
class InventoryServiceModel final : public Model {
public:
  /// The inventory service the items find (Item::inventory).
  InventoryServiceModel() : inventory(Item::inventory()) {}
  explicit InventoryServiceModel(InventoryService& given) : inventory(&given) {}

  engine::Ref<InventoryService> inventory;
};

}  // namespace game
