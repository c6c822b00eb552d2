#include "economy/items/item_factory.h"

#include <optional>
#include <string>

#include "economy/items/item_database.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

/// The id's row with its id filled in; a row of only the id when there is no database or no row, so the
/// item still answers its id.
ItemData RowOf(std::string_view id) {
  ItemDatabase* database = ItemFactory::itemDatabase();
  std::optional<ItemData> row = database != nullptr ? database->GetItemData(id) : std::nullopt;
  if (row) return *row;
  ItemData bare;
  bare.id = std::string(id);
  return bare;
}

}  // namespace

ItemDatabase* ItemFactory::itemDatabase() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<ItemDatabase>().Get() : nullptr;
}

std::unique_ptr<Consumable> ItemFactory::CreateConsumable(std::string_view id) {
  return std::make_unique<Consumable>(RowOf(id));
}

std::unique_ptr<Currency> ItemFactory::CreateCurrency(std::string_view id) {
  return std::make_unique<Currency>(RowOf(id));
}

std::unique_ptr<Item> ItemFactory::Create(std::string_view id) {
  ItemDatabase* database = itemDatabase();
  const std::optional<ItemData> row = database != nullptr ? database->GetItemData(id) : std::nullopt;
  if (row && row->type == ItemType::Consumable) return CreateConsumable(id);
  if (row && row->type == ItemType::Currency) return CreateCurrency(id);
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] Did not recognize item id " +
                       std::string(id));
  return nullptr;
}

}  // namespace game
