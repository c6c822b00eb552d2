/*
 * Turns up to three JSON assets into ordered tables of item rows and answers lookups by id from
 * them. Initialisation parses the tables, and each lookup or table accessor calls the same loader
 * first, so a caller that comes before initialisation still finds rows. A flag for each table
 * makes repeated calls cheap. Bad data is logged and costs no more than the value, row or table it
 * sits in. Lookups hand out copies, and GetPrice and GetName build on the same search.
 */
#include "economy/items/item_database.h"

#include <cmath>
#include <limits>

#include "engine/core/log/log.h"
#include "engine/platform/json.h"
#include "engine/ui/strings.h"

namespace game {

namespace {

namespace json = engine::platform::json;

// Keeps log lines short: a 41-byte dump becomes its first 37 bytes plus three dots, 40 in all. The
// replace handler matters because dump would otherwise throw on invalid UTF-8, and this runs while
// reporting bad data.
std::string Snippet(const json::Json& value) {
  std::string text = value.dump(-1, ' ', false, json::Json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

void WrongType(const std::string& source, const std::string& key, const char* expected, const json::Json& got) {
  engine::Log::Error(source + ": " + key + ": expected " + expected + ", got " + Snippet(got) + "; the default is kept");
}

/// A string member of a row; missing or null keeps `value`.
void ReadString(const json::Json& row, const std::string& source, const std::string& id, const char* name,
                std::string& value) {
  const auto it = row.find(name);
  if (it == row.end() || it->is_null()) return;
  if (it->is_string()) {
    value = it->get<std::string>();
  } else {
    WrongType(source, id + "." + name, "a string", *it);
  }
}

/// The price: a 32-bit integer (3.0 reads as 3). A negative one is reported but kept, so the table reads
/// as written and the shop, which refuses a negative price, decides.
void ReadPrice(const json::Json& row, const std::string& source, const std::string& id, std::int32_t& value) {
  const auto it = row.find("coinCost");
  if (it == row.end() || it->is_null()) return;
  // Both limits fit a double exactly, so the range can be tested before the cast; casting an
  // out-of-range double to an integer is undefined.
  constexpr double LOW = std::numeric_limits<std::int32_t>::min();
  constexpr double HIGH = std::numeric_limits<std::int32_t>::max();
  const double number = it->is_number() ? it->get<double>() : 0.0;
  // A value that is not a number reads as 0.0 above and would pass the other tests, so its kind is
  // tested again here. 3.5 fails against its floor of 3, and 2147483648 fails against HIGH.
  if (!it->is_number() || !std::isfinite(number) || number != std::floor(number) || number < LOW || number > HIGH) {
    WrongType(source, id + ".coinCost", "a 32-bit integer", *it);
    return;
  }
  value = static_cast<std::int32_t>(number);
  if (value < 0) engine::Log::Error(source + ": " + id + ".coinCost: a negative price (" + std::to_string(value) + ")");
}

}  // namespace

void ItemDatabase::Fields(engine::FieldSink& f) {
  f.Add("m_consumableJson", m_consumableJson);
  f.Add("m_currencyJson", m_currencyJson);
  f.Add("m_permaUpgradesJson", m_permaUpgradesJson);
}

void ItemDatabase::InitService(ServiceLocator& /*serviceLocator*/) { LoadDictionaries(); }

void ItemDatabase::LoadDictionaries() {
  LoadTable(m_consumableJson, "m_consumableJson", m_consumables, m_consumablesLoaded);
  LoadTable(m_currencyJson, "m_currencyJson", m_currencies, m_currenciesLoaded);
  LoadTable(m_permaUpgradesJson, "m_permaUpgradesJson", m_permaUpgrades, m_permaUpgradesLoaded);
}

void ItemDatabase::LoadTable(engine::AssetRef<engine::TextAsset>& asset, const char* field, Table& table,
                             bool& loaded) {
  if (loaded) return;
  // Set before the work starts, so a table that is missing or does not parse is reported once and
  // not tried again by each later lookup.
  loaded = true;
  if (!asset) {
    // Every lookup then simply finds no row in this table.
    engine::Log::Error("ItemDatabase: " + std::string(field) + " is not set; its item table is empty", &Object());
    return;
  }
  // The local takes over the field's reference and releases it on every way out of the function,
  // the early returns included.
  const engine::AssetRef<engine::TextAsset> text = std::move(asset);
  asset.Reset();
  const std::string source = text->SourceName();
  const std::optional<json::Json> parsed = json::Parse(text->Text(), source);
  if (!parsed) return;   // the parse error names the file, line and column
  if (!parsed->is_object()) {
    engine::Log::Error(source + ": expected an object of item rows, got " + Snippet(*parsed) + "; the table is empty");
    return;
  }
  for (const auto& [id, value] : parsed->items()) {
    ItemData row;
    if (!value.is_object()) {
      engine::Log::Error(source + ": " + id + ": expected an item row object, got " + Snippet(value) +
                         "; the row is left out");
      // Only this row is dropped; the loop goes on with the rest of the table.
      continue;
    }
    ReadString(value, source, id, "id", row.id);
    ReadString(value, source, id, "name", row.name);
    ReadString(value, source, id, "description", row.description);
    ReadPrice(value, source, id, row.coinCost);
    // The row is filed under its key in the table, not under its "id" member, which may be absent.
    // Lookups therefore go by the key.
    table.Set(id, std::move(row));
  }
}

std::optional<ItemData> ItemDatabase::GetPreIdItemData(std::string_view id) {
  if (id.empty()) return std::nullopt;
  LoadDictionaries();
  const struct {
    const Table& table;
    ItemType type;
  } tables[] = {{m_consumables, ItemType::Consumable},
                {m_currencies, ItemType::Currency},
                {m_permaUpgrades, ItemType::PermaUpgrade}};
  for (const auto& [table, type] : tables) {
    if (const ItemData* row = table.Find(id)) {
      // The kind is written to a copy. Stored rows keep the default Consumable, so code that walks
      // a table directly must take the kind from the table it chose, not from the row.
      ItemData found = *row;
      found.type = type;
      return found;
    }
  }
  return std::nullopt;
}

std::optional<ItemData> ItemDatabase::GetItemData(std::string_view id) {
  std::optional<ItemData> row = GetPreIdItemData(id);
  // Overwrites even an "id" that the row does carry, so the result always answers to the key it
  // was found by.
  if (row) row->id = std::string(id);
  return row;
}

std::int32_t ItemDatabase::GetPrice(std::string_view id) {
  const std::optional<ItemData> row = GetPreIdItemData(id);
  return row ? row->coinCost : -1;
}

std::string ItemDatabase::GetName(std::string_view id) {
  const std::optional<ItemData> row = GetPreIdItemData(id);
  // The view points into `row`, which lives until the statement is done.
  return engine::ui::Strings::Get(row ? std::string_view(row->name) : id);
}

// The reference stays good as long as the component lives, and the table does not change once its
// load has been tried.
const ItemDatabase::Table& ItemDatabase::consumableDatabase() {
  LoadDictionaries();
  return m_consumables;
}

const ItemDatabase::Table& ItemDatabase::currencyDatabase() {
  LoadDictionaries();
  return m_currencies;
}

const ItemDatabase::Table& ItemDatabase::permaUpgradeDatabase() {
  LoadDictionaries();
  return m_permaUpgrades;
}

}  // namespace game
