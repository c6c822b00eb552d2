/*
 * Tests the loot tables without a manager or a scene: JSON goes into a LootTableDatabase, and
 * GetLootList returns the ids one roll gives. Loading drops tables that could never produce a
 * result, while rolling redraws useless winners, expands nested tables and stops at fixed limits.
 * Randomness comes from the engine's Random service, seeded by the fixture, so repeated rolls give
 * the same sequence on each run. Log capture is part of the contract here, as several tests count
 * the exact number of errors or warnings.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/loot/loot_table_database.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/util/random.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Ids = std::vector<std::string>;

constexpr const char* SOURCE = "resources/Loot/test_tables.json";

// The callback tells the database which ids are items. Just Sponge and EscapeWarp are, so any
// other id must be a table or one the database handles itself, as coin and noLoot are expected to
// be.
LootTableDatabase Tables(const std::string& json) {
  return LootTableDatabase(json, SOURCE, [](std::string_view id) { return id == "Sponge" || id == "EscapeWarp"; });
}

// Rolls are compared without regard to order; the expected lists are written already sorted.
Ids Sorted(Ids ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

class LootTableTest : public engine::test::EngineTest {
protected:
  LootTableTest() { m_engine.Service<engine::Random>().SetSeed(7); }
  engine::test::LogCapture m_log;
};

struct RollCase {
  const char* name;
  const char* json;
  const char* table;
  Ids every;   // what every one of many rolls gives, sorted
};

TEST_F(LootTableTest, RollsResolveWinnersByQuantity) {
  // In the second row Sponge holds 90 of 100 tickets but has quantity 0, so most draws land on it
  // and must be repeated until EscapeWarp wins. Forty rolls in a row would soon expose a missing
  // redraw.
  const RollCase cases[] = {
      {"one entry of three coins", R"({"T": [{"id": "coin", "quantity": 3, "raffleTickets": 5}]})", "T",
       {"coin", "coin", "coin"}},
      {"a winner of quantity 0 is drawn again",
       R"({"T": [{"id": "Sponge", "quantity": 0, "raffleTickets": 90}, {"id": "EscapeWarp", "raffleTickets": 10}]})",
       "T", {"EscapeWarp"}},
      {"only noLoot", R"({"T": [{"id": "noLoot", "raffleTickets": 1}]})", "T", {"noLoot"}},
      {"an entry without tickets never wins",
       R"({"T": [{"id": "Sponge"}, {"id": "coin", "quantity": 2, "raffleTickets": 1}]})", "T", {"coin", "coin"}},
      {"an id that is no table is given as itself", R"({})", "Sponge", {"Sponge"}},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    LootTableDatabase tables = Tables(c.json);
    for (int roll = 0; roll < 40; ++roll) {
      const Ids got = Sorted(tables.GetLootList(c.table));
      ASSERT_EQ(got, c.every);
    }
  }
  EXPECT_EQ(m_log.Count(LogLevel::Error), 0);
  EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
}

TEST_F(LootTableTest, ANestedTableIsRolledOncePerUnitEachRollItsOwn) {
  LootTableDatabase tables = Tables(R"({
    "Outer": [{"id": "Inner", "quantity": 3, "raffleTickets": 4}],
    "Inner": [{"id": "coin", "raffleTickets": 1}, {"id": "Sponge", "raffleTickets": 1}]
  })");
  bool mixed = false;
  for (int roll = 0; roll < 40; ++roll) {
    const Ids got = tables.GetLootList("Outer");
    ASSERT_EQ(got.size(), 3u);
    for (const std::string& id : got) ASSERT_TRUE(id == "coin" || id == "Sponge") << id;
    // Three inner rolls that agree give 0 or 3 coins, both with remainder 0; a count of 1 or 2
    // means they differed. With even odds a single outer roll agrees one time in four, so forty
    // agreeing rolls would mean one result was being repeated.
    mixed = mixed || std::count(got.begin(), got.end(), "coin") % 3 != 0;
  }
  EXPECT_TRUE(mixed) << "the three inner rolls always agreed: they are not independent";
}

TEST_F(LootTableTest, TheSameSeedDropsTheSameLoot) {
  const char* json = R"({"T": [{"id": "coin", "raffleTickets": 3}, {"id": "Sponge", "raffleTickets": 2},
                              {"id": "noLoot", "raffleTickets": 5}]})";
  auto rolls = [&] {
    // Both the seed and the database are renewed for each run, so nothing carried over from the
    // first can affect the second.
    m_engine.Service<engine::Random>().SetSeed(42);
    LootTableDatabase tables = Tables(json);
    Ids all;
    for (int roll = 0; roll < 30; ++roll) {
      for (std::string& id : tables.GetLootList("T")) all.push_back(std::move(id));
    }
    return all;
  };
  const Ids first = rolls();
  EXPECT_EQ(first, rolls());
  // Guards against a match that proves nothing: coin holds 3 of the 10 tickets, so thirty coins in
  // thirty rolls would mean the draws do not vary.
  EXPECT_NE(std::count(first.begin(), first.end(), "coin"), 30);
}

TEST_F(LootTableTest, AnIdThatGivesNothingKnownYieldsNothingWithOneWarning) {
  LootTableDatabase tables = Tables(R"({"ForestChestLoot": [{"id": "coin", "raffleTickets": 1}]})");
  EXPECT_TRUE(tables.GetLootList("SmallChestLoot").empty());
  EXPECT_TRUE(tables.GetLootList("SmallChestLoot").empty());
  EXPECT_EQ(m_log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(m_log.HasContainingAll(LogLevel::Warning, {SOURCE, "SmallChestLoot"}));
}

TEST_F(LootTableTest, TablesThatCouldNeverFinishAreDroppedWhenTheyLoad) {
  // Each bad table fails in its own way: no entries, no positive tickets, or tickets only on an
  // entry with quantity 0. Ping and Pong name each other, and both go although Pong could also
  // give a coin. LeadsIn merely points at that cycle without being part of it, so it stays.
  LootTableDatabase tables = Tables(R"({
    "Empty": [],
    "NoTickets": [{"id": "coin", "raffleTickets": 0}, {"id": "Sponge", "raffleTickets": -2}],
    "NothingToGive": [{"id": "coin", "quantity": 0, "raffleTickets": 3}, {"id": "Sponge", "raffleTickets": 0}],
    "Ping": [{"id": "Pong", "raffleTickets": 1}],
    "Pong": [{"id": "coin", "raffleTickets": 1}, {"id": "Ping", "raffleTickets": 1}],
    "LeadsIn": [{"id": "Ping", "raffleTickets": 1}, {"id": "coin", "raffleTickets": 1}],
    "Good": [{"id": "coin", "raffleTickets": 1}]
  })");
  for (const char* dropped : {"Empty", "NoTickets", "NothingToGive", "Ping", "Pong"}) {
    SCOPED_TRACE(dropped);
    EXPECT_FALSE(tables.HasTable(dropped));
    EXPECT_TRUE(m_log.HasContainingAll(LogLevel::Error, {SOURCE, std::string("loot table ") + dropped}));
    EXPECT_TRUE(tables.GetLootList(dropped).empty());
  }
  // One error for each dropped table, and none added by the rolls on them above, which just return
  // an empty list.
  EXPECT_EQ(m_log.Count(LogLevel::Error), 5);
  EXPECT_TRUE(tables.HasTable("Good"));
  ASSERT_TRUE(tables.HasTable("LeadsIn"));
  // The way into the dropped cycle now names nothing; the table still finishes with its coin.
  for (int roll = 0; roll < 20; ++roll) ASSERT_EQ(tables.GetLootList("LeadsIn"), Ids{"coin"});
}

TEST_F(LootTableTest, ARollThatCannotFinishStopsAtItsCapWithNoLoot) {
  std::string deep = R"({"T0": [{"id": "T1", "raffleTickets": 1}])";
  // Builds a chain from T0 to T17 when the cap is 16: each table names the next and only the last
  // holds a coin. That is one level more than allowed. The limit in the expected message is
  // written out, so it has to change along with MAX_DEPTH.
  for (int i = 1; i <= LootTableDatabase::MAX_DEPTH + 1; ++i) {
    deep += ", \"T" + std::to_string(i) + "\": [{\"id\": \"" +
            (i == LootTableDatabase::MAX_DEPTH + 1 ? std::string("coin") : "T" + std::to_string(i + 1)) +
            "\", \"raffleTickets\": 1}]";
  }
  deep += "}";
  struct {
    const char* name;
    std::string json;
    const char* error;
  } const cases[] = {
      {"every draw names a dropped id", R"({"T0": [{"id": "Missing", "raffleTickets": 1}]})", "100 tries"},
      {"tables nested too deep", deep, "nested more than 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Clear();
    LootTableDatabase tables = Tables(c.json);
    // A roll that gives up answers noLoot, unlike an unknown or dropped id, which gives an empty
    // list.
    EXPECT_EQ(tables.GetLootList("T0"), Ids{"noLoot"});
    EXPECT_TRUE(m_log.HasContaining(LogLevel::Error, c.error));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
  }
}

TEST_F(LootTableTest, BrokenJsonGivesNoTablesAndNamesTheFile) {
  LootTableDatabase tables = Tables(R"({"T": [{"id": "coin")");
  EXPECT_TRUE(tables.tables().empty());
  EXPECT_TRUE(m_log.HasContaining(LogLevel::Error, SOURCE));
  EXPECT_TRUE(tables.GetLootList("T").empty());
}

}  // namespace
}  // namespace game
