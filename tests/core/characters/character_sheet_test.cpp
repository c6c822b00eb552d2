/*
 * Checks how a JSON stat table becomes character sheets keyed by id. A good table fills in the
 * members, a bad member keeps its default and logs an error naming file, sheet and key, and a
 * table that can't be used gives no sheets at all. The name passed beside the text serves the
 * error messages; the text itself is already loaded.
 */
#include "core/characters/character_sheet.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

// A file that can't be opened gives an empty string, so a missing fixture shows up at the check on
// the table's size.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(QUIB_TEST_FIXTURES) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CharacterSheetTest : public engine::test::EngineTest {};

TEST_F(CharacterSheetTest, ReadsEveryMemberAndLogsBadOnesWithFileAndKey) {
  engine::test::LogCapture log;
  const CharacterSheetTable table = ReadCharacterSheetTable(ReadFixture("characters/stat_table.json"), "stats.json");
  ASSERT_EQ(table.size(), 2u);
  const CharacterSheet& slime = table.at("slime");
  EXPECT_EQ(slime.characterName, "Slime");
  EXPECT_FALSE(slime.isGoodGuy);
  EXPECT_TRUE(slime.spikey);
  EXPECT_EQ(slime.maxHealth, 3);
  EXPECT_FLOAT_EQ(slime.speed, 1.5f);
  EXPECT_EQ(slime.baseDamage, 1);
  EXPECT_EQ(slime.Xp, 10);
  EXPECT_EQ(slime.nextLevelXP, 0);
  EXPECT_EQ(slime.lootTableId, "SlimeLoot");
  EXPECT_FALSE(slime.isInvincible);
  EXPECT_FLOAT_EQ(slime.deathDelay, 0.25f);

  const CharacterSheet& golem = table.at("golem");
  EXPECT_EQ(golem.maxHealth, 0) << "wrong type: default kept";
  EXPECT_EQ(golem.Xp, 0) << "beyond 32 bits: default kept";
  EXPECT_TRUE(golem.isInvincible) << "the good members still read";
  EXPECT_FLOAT_EQ(golem.speed, 0.5f);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"stats.json", "golem", "maxHealth"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"stats.json", "golem", "Xp"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(CharacterSheetTest, BrokenTablesGiveNoSheets) {
  // The first text breaks off after a key and isn't valid JSON. The second is valid, but an array
  // where an object is needed.
  const char* cases[] = {"{ \"slime\": ", "[1, 2]"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    engine::test::LogCapture log;
    EXPECT_TRUE(ReadCharacterSheetTable(text, "stats.json").empty());
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"stats.json"}));
  }
}

}  // namespace
}  // namespace game
