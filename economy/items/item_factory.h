#pragma once

#include <memory>
#include <string_view>

#include "economy/items/consumable.h"
#include "economy/items/currency.h"

namespace game {

class ItemDatabase;

/// Makes item objects over the rows of the item database.
struct ItemFactory {
  /// The item database of the service locator; null without either.
  static ItemDatabase* itemDatabase();
  /// A consumable at quantity 0 over the id's row (an empty row when there is none).
  static std::unique_ptr<Consumable> CreateConsumable(std::string_view id);
  /// A currency at quantities 0 over the id's row (an empty row when there is none).
  static std::unique_ptr<Currency> CreateCurrency(std::string_view id);
  /// A consumable or a currency, by the kind of the id's row; null with a warning for an upgrade or an
  /// unknown id.
  static std::unique_ptr<Item> Create(std::string_view id);
};

}  // namespace game
