/*
 * Loads weighted loot tables from JSON and rolls them down to plain ids. Loading is tolerant: a
 * bad entry or table is logged and left out while the rest is kept, then DropUnfinishable and
 * DropCycles remove tables that parse but could not be rolled to an end. GetLootList starts the
 * recursive Roll, which appends to one shared output list and uses its growth to tell whether a
 * draw gave anything.
 */
#include "economy/loot/loot_table_database.h"

#include <optional>

#include "economy/items/currency.h"
#include "economy/items/instause.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/util/random.h"
#include "engine/platform/json.h"

namespace game {

namespace {

namespace json = engine::platform::json;

// Shortens a value for an error message: text over 40 characters is cut to 37 plus three dots.
// Bytes that are not valid UTF-8 are replaced, since a strict dump would throw.
std::string Snippet(const json::Json& value) {
  std::string text = value.dump(-1, ' ', false, json::Json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

LootTableDatabase::LootTableDatabase(std::string_view lootJson, std::string_view sourceName, ItemLookup isItem)
    : m_source(sourceName), m_isItem(std::move(isItem)) {
  const std::optional<json::Json> parsed = json::Parse(lootJson, sourceName);
  if (!parsed) return;   // the parse error names the file, line and column
  if (!parsed->is_object()) {
    engine::Log::Error(m_source + ": expected an object of loot tables, got " + Snippet(*parsed) +
                       "; there are no loot tables");
    return;
  }
  for (const auto& [tableId, entries] : parsed->items()) {
    if (!entries.is_array()) {
      engine::Log::Error(m_source + ": " + tableId + ": expected a list of entries, got " + Snippet(entries) +
                         "; the table is dropped");
      continue;
    }
    Table table;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const json::Json& entry = entries[i];
      const std::string where = m_source + ": " + tableId + "[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        engine::Log::Error(where + ": expected an entry object, got " + Snippet(entry) + "; the entry is left out");
        continue;
      }
      std::optional<std::string> id = json::GetString(entry, "id", where);
      if (!id || id->empty()) {
        engine::Log::Error(where + ".id: missing or empty; the entry is left out");
        continue;
      }
      // Without "raffleTickets" an entry gets 0 and cannot win; without "quantity" it gives one.
      table.push_back({std::move(*id), json::GetInt32(entry, "quantity", 1, where),
                       json::GetInt32(entry, "raffleTickets", 0, where)});
    }
    m_lootTables.emplace(tableId, std::move(table));
  }
  // Runs before the cycle search, which then no longer follows references to the tables dropped
  // here.
  DropUnfinishable();
  DropCycles();
}

void LootTableDatabase::DropUnfinishable() {
  for (auto it = m_lootTables.begin(); it != m_lootTables.end();) {
    const Table& table = it->second;
    // Summed in 64 bits so the limit can be tested without wrapping: two entries of 2000000000
    // tickets make 4000000000, which is over the 32-bit maximum.
    std::int64_t total = 0;
    bool usable = false;
    for (const LootTableItem& entry : table) {
      total += entry.raffleTickets;
      usable = usable || (entry.raffleTickets > 0 && entry.quantity > 0);
    }
    // The first fault that fits is the one reported. A table whose one entry has 5 tickets and
    // quantity 0 passes the sum test but is not usable.
    const char* fault = table.empty()      ? "it has no entries"
                        : total <= 0       ? "its raffle tickets add up to 0 or less"
                        : !usable          ? "no entry has both raffle tickets and a quantity above 0"
                        : total > INT32_MAX ? "its raffle tickets add up to more than 2147483647"
                                           : nullptr;
    if (fault == nullptr) {
      ++it;
      continue;
    }
    engine::Log::Error(m_source + ": loot table " + it->first + ": " + fault + "; the table is dropped");
    it = m_lootTables.erase(it);
  }
}

void LootTableDatabase::DropCycles() {
  // Depth-first over the table references; a table met again while still on the path closes a cycle,
  // and every table of that cycle is dropped (the tables that merely lead into it stay and then roll the
  // dropped id as an unknown one).
  enum class Mark { None, OnPath, Done };
  std::map<std::string, Mark, std::less<>> marks;
  std::set<std::string, std::less<>> inCycle;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& id) {
    marks[id] = Mark::OnPath;
    path.push_back(id);
    // The find needs no check: visit is called only for existing tables, and nothing is erased
    // during the walk.
    for (const LootTableItem& entry : m_lootTables.find(id)->second) {
      if (!HasTable(entry.id)) continue;
      const Mark mark = marks[entry.id];
      if (mark == Mark::OnPath) {
        // Walks back along the path to the table met again. With the path A, B, C and an entry in
        // C naming B, this marks C and B but not A.
        for (auto p = path.rbegin(); p != path.rend(); ++p) {
          inCycle.insert(*p);
          if (*p == entry.id) break;
        }
      } else if (mark == Mark::None) {
        visit(entry.id);
      }
    }
    path.pop_back();
    marks[id] = Mark::Done;
  };
  for (const auto& [id, table] : m_lootTables) {
    if (marks[id] == Mark::None) visit(id);
  }
  // Erased only after the walk, which still iterates over the map and its entries.
  for (const std::string& id : inCycle) {
    engine::Log::Error(m_source + ": loot table " + id + ": it reaches itself through its entries; the table is dropped");
    m_lootTables.erase(id);
  }
}

bool LootTableDatabase::IsGivable(std::string_view id) const {
  // The lookup is optional, and calling an empty std::function would throw, so it is tested first.
  return id == NO_LOOT || Currency::IsCurrency(id) || Instause::IsInstause(id) || (m_isItem && m_isItem(id));
}

std::vector<std::string> LootTableDatabase::GetLootList(const std::string& lootTableId) {
  std::vector<std::string> out;
  Roll(lootTableId, 0, out);
  return out;
}

void LootTableDatabase::Roll(const std::string& id, int depth, std::vector<std::string>& out) {
  const auto found = m_lootTables.find(id);
  // Tables are looked up first, so an id that names both a table and an item is rolled as a table.
  if (found == m_lootTables.end()) {
    if (IsGivable(id)) {
      out.push_back(id);
    } else if (m_warned.insert(id).second) {
      engine::Log::Warning(m_source + ": loot id " + id + " is no loot table, item, currency or \"noLoot\"; it gives nothing");
    }
    return;
  }
  // The requested table has depth 0, so a chain may roll 16 tables and a seventeenth gives
  // "noLoot".
  if (depth >= MAX_DEPTH) {
    engine::Log::Error(m_source + ": loot table " + id + ": nested more than " + std::to_string(MAX_DEPTH) +
                       " tables deep; it gives \"noLoot\"");
    out.emplace_back(NO_LOOT);
    return;
  }
  const Table& table = found->second;
  std::int32_t total = 0;
  for (const LootTableItem& entry : table) total += entry.raffleTickets;   // checked to fit at load
  engine::Random& random = engine::Engine::Current().Service<engine::Random>();
  for (int attempt = 0; attempt < MAX_REROLLS; ++attempt) {
    std::int64_t ticket = random.Range(0, total);
    const LootTableItem* winner = nullptr;
    for (const LootTableItem& entry : table) {
      // Each entry covers as many tickets as it holds. With 3, 1 and 6 tickets, ticket 3 drops to
      // 0 at the first entry and to -1 at the second, which wins.
      ticket -= entry.raffleTickets;
      if (ticket < 0) {
        winner = &entry;
        break;
      }
    }
    if (winner == nullptr) continue;
    const std::size_t before = out.size();
    // Each repeat is a roll of its own, so quantity 3 on a nested table can give three different
    // results.
    for (std::int32_t i = 0; i < winner->quantity; ++i) Roll(winner->id, depth + 1, out);
    // A winner with quantity 0 or an unknown id adds nothing and leads to another draw; "noLoot"
    // is added to the list and so counts as a result.
    if (out.size() > before) return;
  }
  engine::Log::Error(m_source + ": loot table " + id + ": no roll gave anything in " + std::to_string(MAX_REROLLS) +
                     " tries; it gives \"noLoot\"");
  out.emplace_back(NO_LOOT);
}

}  // namespace game
