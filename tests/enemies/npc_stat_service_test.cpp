/*
 * Checks how a JSON stat table becomes CharacterSheet records and how lookups by id answer. A
 * small fixture builds a separate service over the text a test supplies. The table is read at the
 * first lookup or the first frame, whichever comes first, so a log capture opened after the
 * service is built still sees the table's errors.
 */
#include "enemies/core/npc_stat_service.h"

#include <gtest/gtest.h>

#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

class NpcStatServiceTest : public test::EnemyTest {
protected:
  /// A service of its own over `text`, never stepped: every lookup here comes before its first frame.
  NpcStatService& Service(const std::string& text) {
    NpcStatService& service = engine::SceneObject::Create("Stats").AddComponent<NpcStatService>();
    // Assigned once AddComponent has returned, so the service cannot have read the table while it
    // was being added.
    service.m_defaultNpcStats = Table(text, "resources/tables/npc_stats.json");
    return service;
  }
};

TEST_F(NpcStatServiceTest, AFullRowReadsBackMemberByMemberAndAPartialOneKeepsItsDefaults) {
  NpcStatService& service = Service(STATS);
  const CharacterSheet* bombee = service.GetCharacterSheet("Bombee");
  ASSERT_NE(bombee, nullptr) << "found before the service's first frame";
  EXPECT_EQ(bombee->characterName, "Bombee");
  EXPECT_FALSE(bombee->isGoodGuy);
  EXPECT_TRUE(bombee->spikey);
  EXPECT_EQ(bombee->maxHealth, 3);
  EXPECT_FLOAT_EQ(bombee->speed, 2.5f);
  EXPECT_EQ(bombee->baseDamage, 1);
  EXPECT_EQ(bombee->Xp, 4);
  EXPECT_EQ(bombee->nextLevelXP, 8);
  EXPECT_EQ(bombee->lootTableId, std::optional<std::string>("BombeeLoot"));
  EXPECT_FALSE(bombee->isInvincible);
  EXPECT_FLOAT_EQ(bombee->deathDelay, 0.5f);

  const CharacterSheet* frawg = service.GetCharacterSheet("Frawg");
  ASSERT_NE(frawg, nullptr);
  EXPECT_EQ(frawg->maxHealth, 2);
  EXPECT_FALSE(frawg->spikey);
  EXPECT_FLOAT_EQ(frawg->speed, 0.0f);
  EXPECT_EQ(frawg->lootTableId, std::nullopt) << "no table is not the empty table";
  // Compares addresses, not contents: a write through one caller's pointer is seen by the others.
  EXPECT_EQ(service.GetCharacterSheet("Frawg"), frawg) << "one shared record per id";
}

TEST_F(NpcStatServiceTest, AnUnknownIdIsNoneWithTheErrorAndAnEmptyIdIsKeptApartFromNone) {
  NpcStatService& service = Service(R"({"Gate": {"maxHealth": 1, "lootTableId": ""}})");
  engine::test::LogCapture log;
  EXPECT_EQ(service.GetCharacterSheet("Unknown"), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "} Unable to find a CharacterSheet for id Unknown"));
  // Exactly one, so the row with the empty lootTableId has raised no complaint of its own.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  ASSERT_NE(service.GetCharacterSheet("Gate"), nullptr);
  EXPECT_EQ(service.GetCharacterSheet("Gate")->lootTableId, std::optional<std::string>(""));
}

TEST_F(NpcStatServiceTest, BadTablesAreLoggedWithTheAssetAndTheKeyAndKeepWhatIsSound) {
  struct Case {
    const char* name;
    const char* text;
    const char* where;   // the key, or the place in the text
    const char* what;
    int frawgHealth;                  // -1: no Frawg row
  };
  const Case cases[] = {
      {"wrong-typed member", R"({"Frawg": {"maxHealth": "lots"}, "Bombee": {"maxHealth": 3}})",
       "Frawg.maxHealth", "expected", 0},
      {"duplicate id, the first kept", R"({"Frawg": {"maxHealth": 2}, "Frawg": {"maxHealth": 9}})",
       "Frawg", "twice", 2},
      {"unparseable text", "{\n  \"Frawg\": {\"maxHealth\": 2},\n  oops\n}",
       "line 3", "column", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NpcStatService& service = Service(c.text);
    engine::test::LogCapture log;
    const CharacterSheet* frawg = service.GetCharacterSheet("Frawg");
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"resources/tables/npc_stats.json", c.where, c.what}));
    if (c.frawgHealth < 0) {
      EXPECT_EQ(frawg, nullptr);
      EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Unable to find a CharacterSheet for id Frawg"));
    } else {
      ASSERT_NE(frawg, nullptr);
      EXPECT_EQ(frawg->maxHealth, c.frawgHealth);
      // Counted only where the row survives: unparseable text gives a second error when the lookup
      // then fails.
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
  }
}

TEST_F(NpcStatServiceTest, TheTableIsParsedAtTheFirstFrameAndTheAssetLetGo) {
  NpcStatService& service = Service(STATS);
  Step();
  EXPECT_FALSE(service.m_defaultNpcStats);
  // The asset handle is already empty, so the answer has to come from records kept since the step.
  EXPECT_NE(service.GetCharacterSheet("Bombee"), nullptr);
}

}  // namespace
}  // namespace game
