#pragma once

#include <cstdint>
#include <string>

#include "economy/items/icon.h"
#include "economy/items/item_data.h"

namespace game {

class InventoryService;

/// An item over its table row. Its display texts are localised from the id ("healthPotionName",
/// "healthPotionDescription") and kept once asked for.
class Item {
public:
  explicit Item(ItemData data) : m_data(std::move(data)) {}
  virtual ~Item() = 0;

  virtual const std::string& name();
  virtual const std::string& description();

  const std::string& id() const { return m_data.id; }
  std::int32_t coinCost() const { return m_data.coinCost; }
  /// What the shop pays back: half the price, rounded up (5 gives 3, 4 gives 2).
  std::int32_t salePrice() const;
  const ItemData& data() const { return m_data; }

  /// The inventory service of the service locator; without a locator (logged) the first one in the open
  /// scenes; null when there is none.
  static InventoryService* inventory();
  /// A new loader of this item's icon from the inventory; null without one.
  IconLoaderPtr icon() const;

private:
  ItemData m_data;
  std::string m_name;
  std::string m_description;
};

}  // namespace game
