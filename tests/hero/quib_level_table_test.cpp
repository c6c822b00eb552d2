/*
 * Checks how the hero's stats are read from a JSON table keyed by level: which values fall back to
 * defaults, which record serves a level that has none, and what is logged. Most tests pass a small
 * inline table to MakeHero and then read the stats through their getters. Where the log capture is
 * created matters: before MakeHero it also sees the messages of loading, after it just those of
 * the later reads. The last tests check the built-in ability list and the shipped table.
 */
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/resources/resource_cache.h"
#include "hero/quib_abilities.h"
#include "tests/hero/quib_stats_fixture.h"
#include "tests/support/log_capture.h"

namespace game::test {
namespace {

using engine::LogLevel;

TEST_F(QuibStatsTest, TheTableReaderKeepsDefaultsAndNamesEveryProblem) {
  // One table text with the level to read and the values expected from it. The error list does not
  // own its strings, so a Case must not be copied out to outlive the array below.
  struct Case {
    const char* name;
    const char* text;
    int level;
    const char* description;
    float speed;
    int attack, health;
    std::vector<std::string> abilities;
    std::initializer_list<std::string_view> error;   // parts of the one error expected; empty: none
  };
  // The defaults are an empty description, speed 1, attack 1 and health 1. A bad member costs just
  // itself: with speed "fast" and health 4 in one record, speed stays 1 and health is still 4.
  // Text that does not parse loses everything, so its health 3 reads as 1.
  const Case cases[] = {
      {"members missing", R"({"1": {"abilities": []}})", 1, "", 1.0f, 1, 1, {}, {}},
      {"unknown members ignored", R"({"1": {"abilities": ["run"], "colour": "blue", "speed": 2}})", 1, "", 2.0f, 1, 1,
       {"run"}, {}},
      {"a whole number written as a float", R"({"1": {"abilities": [], "attack": 3.0}})", 1, "", 1.0f, 3, 1, {}, {}},
      {"speed of the wrong type", R"({"1": {"abilities": []}, "2": {"abilities": [], "speed": "fast", "health": 4}})", 2,
       "", 1.0f, 1, 4, {}, {"data/resources/tables/test.json", "2.speed", "\"fast\""}},
      {"a fractional attack", R"({"1": {"abilities": [], "attack": 1.5}})", 1, "", 1.0f, 1, 1, {},
       {"test.json", "1.attack"}},
      {"an ability that is not text", R"({"1": {"abilities": ["run", 4]}})", 1, "", 1.0f, 1, 1, {"run"},
       {"test.json", "1.abilities[1]"}},
      {"no abilities list", R"({"1": {"description": "Pixel", "health": 3}})", 1, "Pixel", 1.0f, 1, 3, {},
       {"test.json", "1", "no abilities list"}},
      {"unparseable text", R"({"1": {"health": 3,}})", 1, "", 1.0f, 1, 1, {}, {"test.json", "line 1", "column"}},
      {"not an object", R"([1, 2, 3])", 1, "", 1.0f, 1, 1, {}, {"test.json", "expected an object"}},
      {"a record that is not an object", R"({"1": 5})", 1, "", 1.0f, 1, 1, {}, {"test.json", "1", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the hero so that errors raised while the table is read are counted too.
    engine::test::LogCapture logs;
    QuibStats& stats = MakeHero(Table(c.text), c.level);
    EXPECT_EQ(stats.description(), c.description);
    EXPECT_FLOAT_EQ(stats.speed(), c.speed);
    EXPECT_EQ(stats.baseDamage(), c.attack);
    EXPECT_EQ(stats.maxHealth(), c.health);
    // No row grants this id, so a true here would mean abilities are made up or carried over from
    // another row.
    EXPECT_FALSE(stats.HasAbility("punch"));
    for (const std::string& id : c.abilities) EXPECT_TRUE(stats.HasAbility(id)) << id;
    if (c.error.size() == 0) {
      EXPECT_EQ(logs.Count(LogLevel::Error), 0) << (logs.Entries().empty() ? "" : logs.Entries()[0].text);
    } else {
      // Exactly one error per bad table; its text must hold every listed part, such as the file,
      // the path of the member and the bad value.
      EXPECT_EQ(logs.Count(LogLevel::Error), 1);
      EXPECT_TRUE(logs.HasContainingAll(LogLevel::Error, c.error))
          << (logs.Entries().empty() ? "" : logs.Entries()[0].text);
    }
    engine::DestroyNow(stats.Object());
  }
}

TEST_F(QuibStatsTest, ALevelWithoutARecordReadsTheNearestOneWarnedOncePerLevel) {
  struct Case {
    const char* name;
    const char* text;
    int level;
    const char* description;   // of the record used
  };
  // Nearest is by distance between levels: 3 is one away from 2 and two away from 1, so record 2
  // is used. Level 2 is one away from both 1 and 3, and the lower one wins.
  const Case cases[] = {
      {"the highest form missing", R"({"1": {"abilities": [], "description": "one"},
                                       "2": {"abilities": [], "description": "two"}})",
       3, "two"},
      {"a tie goes to the lower level", R"({"1": {"abilities": [], "description": "one"},
                                           "3": {"abilities": ["heavy"], "description": "three"}})",
       2, "one"},
      {"an empty table gives the default record", "{}", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuibStats& stats = MakeHero(Table(c.text), c.level);
    // Created after the hero, so the single warning has to come from the three reads that follow.
    engine::test::LogCapture logs;
    EXPECT_EQ(stats.description(), c.description);
    EXPECT_FALSE(stats.HasAbility("run"));
    EXPECT_FLOAT_EQ(stats.speed(), 1.0f);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1) << "one warning for the level, however often it is read";
    EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "no record for level " + std::to_string(c.level)));
    engine::DestroyNow(stats.Object());
  }
}

TEST_F(QuibStatsTest, UnknownAbilityIdsAreReportedOneByOne) {
  // Ids are matched with their case: "run" is known, while "fly" and "Run" are not, which gives
  // two errors.
  QuibStats& stats = MakeHero(Table(R"({"1": {"abilities": ["run", "fly"]}, "2": {"abilities": ["Run"]}})"));
  // Read before the capture: a development build reports the unknown ids once already as the table loads.
  const auto& table = stats.levelData();
  engine::test::LogCapture logs;
  EXPECT_EQ(QuibStats::LogUnknownAbilities(table), 2);
  const std::vector<std::string> errors = logs.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].front(), '[');
  // The search starts at the closing bracket, so whatever stands inside the leading brackets is
  // left open.
  EXPECT_NE(errors[0].find("] Could not find ability fly as described in the json."), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("] Could not find ability Run as described in the json."), std::string::npos) << errors[1];
}

TEST(QuibAbilitiesTest, TheListHoldsTwentyFiveDistinctIdsInItsOrder) {
  constexpr auto all = QuibAbilities::allAbilities();
  EXPECT_EQ(all.front(), "punch");
  EXPECT_EQ(all[3], "run");
  EXPECT_EQ(all[17], "slowWallSlide");
  EXPECT_EQ(all.back(), "wallSlide");
  // Starting j after i compares each pair once and no id with itself.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
}

TEST_F(QuibStatsTest, TheShippedLevelTableHasThreeFormsWithKnownAbilities) {
  // Must be set before the load below, whose path is relative to the content folder.
  m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
  engine::test::LogCapture logs;
  const engine::AssetRef<engine::TextAsset> table =
      engine::ResourceCache::Current()->LoadFile<engine::TextAsset>("resources/tables/quib_levels.json");
  ASSERT_TRUE(table);
  QuibStats& stats = MakeHero(table);
  const auto& levels = stats.levelData();
  EXPECT_EQ(logs.Count(LogLevel::Error), 0) << (logs.Entries().empty() ? "" : logs.Entries()[0].text);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(QuibStats::LogUnknownAbilities(levels), 0);
  // Starting from 0 makes the first form prove it has health at all; after that each form must
  // strictly beat the one before.
  float lastHealth = 0.0f;
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    stats.SetLevel(level);
    EXPECT_FALSE(stats.description().empty());
    EXPECT_TRUE(stats.HasAbility("run"));
    EXPECT_GT(stats.maxHealth(), lastHealth) << "each form is sturdier";
    lastHealth = float(stats.maxHealth());
  }
}

}  // namespace
}  // namespace game::test
