/*
 * Answers both questions from the item database's upgrade table, looked up afresh on each call and
 * cached nowhere here; the call itself can trigger the parsing of the tables.
 */
#include "economy/items/perma_upgrade.h"

#include "economy/items/item_database.h"
#include "economy/items/item_factory.h"

namespace game {

bool PermaUpgrade::IsPermaUpgrade(std::string_view id) {
  ItemDatabase* database = ItemFactory::itemDatabase();
  return database != nullptr && database->permaUpgradeDatabase().Contains(id);
}

std::vector<std::string> PermaUpgrade::GetAllUpgradeIds() {
  ItemDatabase* database = ItemFactory::itemDatabase();
  return database != nullptr ? database->permaUpgradeDatabase().Keys() : std::vector<std::string>();
}

}  // namespace game
