#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The loot tables: table id → weighted entries, read from one JSON text asset. A roll picks a winner by
/// raffle tickets and resolves its id (another table, rolled again; an item, a currency, an instant-use
/// pickup or "noLoot", kept) `quantity` times.
///
/// A slip in the data must never freeze or crash the game when an enemy dies, so a table that could never
/// finish a roll (no entries, tickets adding up to nothing, no entry that can win and give something) or
/// that reaches itself through its entries is dropped with an error when the tables load, and a roll still
/// stops after `MAX_REROLLS` fruitless draws or `MAX_DEPTH` nested tables with "noLoot".
class LootTableDatabase {
public:
  struct LootTableItem {
    std::string id;
    std::int32_t quantity = 1;
    std::int32_t raffleTickets = 0;
  };
  using Table = std::vector<LootTableItem>;
  /// Whether an id that names no table is an item of the item tables (currencies, instant-use pickups and
  /// "noLoot" are known without it).
  using ItemLookup = std::function<bool(std::string_view id)>;

  static constexpr std::string_view NO_LOOT = "noLoot";
  static constexpr int MAX_REROLLS = 100;
  static constexpr int MAX_DEPTH = 16;

  LootTableDatabase() = default;
  /// Parses `lootJson`; `sourceName` names the asset in every error.
  LootTableDatabase(std::string_view lootJson, std::string_view sourceName, ItemLookup isItem = {});

  /// One roll of `lootTableId`, resolved down to item, currency and "noLoot" ids. An id that is no table
  /// and nothing the game can give yields nothing, with one warning per id.
  std::vector<std::string> GetLootList(const std::string& lootTableId);

  bool HasTable(std::string_view id) const { return m_lootTables.find(id) != m_lootTables.end(); }
  const std::map<std::string, Table, std::less<>>& tables() const { return m_lootTables; }

private:
  void Roll(const std::string& id, int depth, std::vector<std::string>& out);
  bool IsGivable(std::string_view id) const;
  void DropUnfinishable();
  void DropCycles();

  std::map<std::string, Table, std::less<>> m_lootTables;
  std::string m_source;
  ItemLookup m_isItem;
  std::set<std::string, std::less<>> m_warned;
};

}  // namespace game
