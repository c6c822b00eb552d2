/*
 * Checks the hero's stats component against a small physics room, a save record and an inventory
 * that the tests control. Forms come from a JSON table, the current and highest level live in the
 * save, and a level change asks the host for the form's height and compares it with the measured
 * floor-to-ceiling gap. Results are seen in the save, the host's effects, the two level events,
 * the shared sounds and the log. MakeHero writes the save before the stats wake, so starting
 * values are passed to it and not set afterwards.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/hero/quib_stats_fixture.h"
#include "tests/support/log_capture.h"

namespace game::test {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// The leading space belongs to the text: the logged line opens with a part in braces, and the test
// searches for the closing brace directly followed by this string.
constexpr const char* CANNOT_LEVEL_UP = " Did not level up because Quib cannot fit.";
constexpr const char* CANNOT_LEVEL_DOWN = " Did not level down because Quib cannot fit.";

TEST_F(QuibStatsTest, TheNextFormMustFitStrictlyBetweenFloorAndCeiling) {
  // From level 1 the next form is 1.5 high; from level 3 the one below is 1.5 high too.
  struct Case {
    const char* name;
    int level;
    bool up;
    std::optional<float> gap;   // none: no ceiling
    int levelAfter;
    Strings effects, events, sounds;
    const char* warning;
  };
  // The comparison is strict: a form 1.5 high is refused at a gap of 1.5 and accepted at 1.51.
  // Going down is measured too, against the lower form's own height. A refusal for lack of room
  // warns and plays a sound, while asking beyond the first or highest level does nothing at all.
  const Case cases[] = {
      {"up: gap equal to the height", 1, true, 1.5f, 1, {}, {}, {"death"}, CANNOT_LEVEL_UP},
      {"up: gap a hair above", 1, true, 1.51f, 2, {"ding"}, {"change", "level 2"}, {}, nullptr},
      {"up: no ceiling", 1, true, std::nullopt, 2, {"ding"}, {"change", "level 2"}, {}, nullptr},
      {"up at the highest allowed level", 3, true, std::nullopt, 3, {}, {}, {}, nullptr},
      {"down: gap equal to the height", 3, false, 1.5f, 3, {}, {}, {"beep"}, CANNOT_LEVEL_DOWN},
      {"down: gap a hair above", 3, false, 1.51f, 2, {"devolve"}, {"change", "level 2"}, {}, nullptr},
      {"down to the first form", 2, false, 1.01f, 1, {"devolve"}, {"change", "level 1"}, {}, nullptr},
      {"down at the first form", 1, false, std::nullopt, 1, {}, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuibStats& stats = MakeHero(Table(THREE_FORMS), c.level);
    engine::SceneObject* ceiling = c.gap ? &Ceiling(*c.gap) : nullptr;
    engine::test::LogCapture logs;
    if (c.up) stats.LevelUp();
    else stats.LevelDown();
    EXPECT_EQ(stats.level(), c.levelAfter);
    EXPECT_EQ(m_save->quib.level, c.levelAfter) << "the level is the save's";
    EXPECT_EQ(m_host->effects, c.effects);
    EXPECT_EQ(m_events->seen, c.events);
    EXPECT_EQ(SharedSoundsPlaying(), c.sounds);
    if (c.warning != nullptr) {
      ASSERT_EQ(logs.Count(LogLevel::Warning), 1) << logs.Texts(LogLevel::Warning)[0];
      const std::string line = logs.Texts(LogLevel::Warning)[0];
      EXPECT_EQ(line.front(), '{') << line;
      EXPECT_NE(line.find(std::string("}") + c.warning), std::string::npos) << line;
    } else {
      EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
    }
    // The room must be empty before the next row. A ceiling left at 1.5 would still stop the
    // upward ray in the second row, whose own ceiling is at 1.51.
    engine::DestroyNow(stats.Object());
    if (ceiling != nullptr) engine::DestroyNow(*ceiling);
    Step(2, 0.1);   // the short sounds end, and the shared sounds' repeat gap passes
  }
}

// A miss on either side gives infinity, not zero, so a place without a ceiling has room for a form
// of any height.
TEST_F(QuibStatsTest, TheFitMeasureNeedsBothRaysToHitOnTheControllersLayers) {
  QuibStats& stats = MakeHero(Table(THREE_FORMS));
  EXPECT_TRUE(std::isinf(stats.GetDistanceFromGoundToCeiling())) << "no ceiling";
  Ceiling(2.25f);
  EXPECT_NEAR(stats.GetDistanceFromGoundToCeiling(), 2.25f, 1e-5f);
  m_host->mask = 1 << 16;   // the room is not on the controller's layers
  EXPECT_TRUE(std::isinf(stats.GetDistanceFromGoundToCeiling()));
  m_host->mask = 1 << TERRAIN;
  // Floor and ceiling are both 20 wide around x = 0 and end at x = 10, so neither lies on the
  // vertical line through x = 30.
  m_host->position = {30.0f, 0.5f, 0.0f};   // past the floor's end
  EXPECT_TRUE(std::isinf(stats.GetDistanceFromGoundToCeiling()));
}

TEST_F(QuibStatsTest, ADamagedSaveIsClampedToTheFormsWithOneWarningPerCorrection) {
  struct Case {
    const char* name;
    int level, maxLevel;
    int levelRead, maxLevelRead;
    int warnings;
  };
  // Level and maximum are corrected separately into 1..3, the number of forms in the table. In the
  // second row 0 becomes 1 and 7 becomes 3, which makes two warnings.
  const Case cases[] = {
      {"in range", 2, 3, 2, 3, 0},
      {"an edited save", 0, 7, 1, 3, 2},
      {"negative", -4, -1, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture starts before MakeHero so that warnings written while the stats wake are counted
    // as well.
    engine::test::LogCapture logs;
    QuibStats& stats = MakeHero(Table(THREE_FORMS), c.level, c.maxLevel);
    EXPECT_EQ(stats.level(), c.levelRead);
    EXPECT_EQ(stats.maxLevel(), c.maxLevelRead);
    EXPECT_EQ(m_save->quib.level, c.levelRead) << "the record itself is corrected";
    EXPECT_EQ(m_save->quib.maxLevel, c.maxLevelRead);
    stats.level();
    stats.maxLevel();
    EXPECT_EQ(logs.Count(LogLevel::Warning), c.warnings) << "reported once, when read";
    engine::DestroyNow(stats.Object());
  }

  QuibStats& stats = MakeHero(Table(THREE_FORMS), 0, 7);
  stats.LevelUp();   // level 1 of 3: the form index stays in range
  EXPECT_EQ(stats.level(), 2);
  engine::test::LogCapture logs;
  stats.SetLevel(5);
  // The maximum becomes 1 after the level was stored as 3. The stored level stays at 3, so
  // lowering the maximum does not pull the record's level down with it.
  stats.SetMaxLevel(0);
  EXPECT_EQ(m_save->quib.level, 3);
  EXPECT_EQ(m_save->quib.maxLevel, 1);
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2) << "each write out of range is reported";
  EXPECT_TRUE(logs.HasContainingAll(LogLevel::Warning, {"level 5", "1..3"}));
}

TEST_F(QuibStatsTest, RecordsFollowTheCurrentLevelAndHeartPiecesAddHealth) {
  QuibStats& stats = MakeHero(Table(THREE_FORMS));
  m_inventory->items["heartPiece"] = 2;
  struct Case {
    int level;
    const char* description;
    float speed;
    int damage, maxHealth;
  };
  // Each heart piece adds one to the form's own health: with two pieces 3, 4 and 5 become 5, 6 and
  // 7.
  const Case cases[] = {{1, "Pixel", 4.0f, 1, 5}, {2, "Agile", 5.0f, 2, 6}, {3, "Bruiser", 3.5f, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    stats.SetLevel(c.level);
    EXPECT_EQ(stats.description(), c.description);
    EXPECT_FLOAT_EQ(stats.speed(), c.speed);
    EXPECT_EQ(stats.baseDamage(), c.damage);
    EXPECT_EQ(stats.maxHealth(), c.maxHealth);
  }
  stats.SetLevel(2);
  EXPECT_TRUE(stats.HasAbility("wallJump"));
  EXPECT_FALSE(stats.HasAbility("walljump")) << "exact letter case";
  // "wall" is only the beginning of "wallJump", so names are compared whole and not by prefix.
  EXPECT_FALSE(stats.HasAbility("wall"));
}

TEST_F(QuibStatsTest, AnAwardedAbilityStaysWithItsFormForTheComponentsLife) {
  const engine::AssetRef<engine::TextAsset> table = Table(THREE_FORMS);
  QuibStats& stats = MakeHero(table);
  EXPECT_FALSE(stats.HasAbility("wallJump"));
  stats.AwardAbility("wallJump");
  EXPECT_TRUE(stats.HasAbility("wallJump"));
  stats.SetLevel(3);
  EXPECT_FALSE(stats.HasAbility("wallJump")) << "form 3 was not given it";
  stats.SetLevel(1);
  EXPECT_TRUE(stats.HasAbility("wallJump")) << "still there after a form change and back";
  engine::DestroyNow(stats.Object());

  // The same asset is handed over on purpose. Had AwardAbility written into the shared table
  // instead of the component's own records, this second hero would have the ability too.
  QuibStats& next = MakeHero(table);
  EXPECT_FALSE(next.HasAbility("wallJump")) << "a new scene's stats read the table afresh";
}

TEST_F(QuibStatsTest, InitAnnouncesTheLevelEvenUnchangedAndMisuseIsLogged) {
  QuibStats& stats = MakeHero(Table(THREE_FORMS), 2);
  engine::test::LogCapture logs;
  stats.Init();
  EXPECT_EQ(m_events->seen, (Strings{"change", "level 2"}));
  stats.ResetStats();
  EXPECT_EQ(m_events->seen, (Strings{"change", "level 2", "change", "level 2"}));
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);

  // ResetStats leaves the component initialised, so this Init is the one reported as a repeat. The
  // first Exit is in order and the second gives the other error. Only the Init adds events, which
  // brings the total from 4 to 6.
  stats.Init();
  stats.Exit();
  stats.Exit();
  const Strings errors = logs.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("} QuibStats is being reinitialized."), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("} QuibStats is being asked to Exit() but it has not yet been m_initialized."),
            std::string::npos)
      << errors[1];
  EXPECT_EQ(m_events->seen.size(), 6u) << "a second Init still announces";
}

TEST_F(QuibStatsTest, WithoutAHeroToMeasureTheFormNeverChanges) {
  engine::SceneObject& o = engine::SceneObject::Create("Lonely");
  engine::test::LogCapture logs;
  QuibStats& stats = o.AddComponent<QuibStats>();
  stats.m_quibLevelsJson = Table(THREE_FORMS);
  EXPECT_TRUE(std::isinf(stats.GetDistanceFromGoundToCeiling()));
  // A maximum of 3 here and level 2 below keep both requests inside the allowed range, where they
  // would otherwise end silently. The two errors then come from the missing host, one for LevelUp
  // and one for LevelDown. SetLevel needs no measurement and still works.
  stats.SetMaxLevel(3);
  stats.LevelUp();
  stats.SetLevel(2);
  stats.LevelDown();
  EXPECT_EQ(stats.level(), 2) << "no hero to measure: no change";
  EXPECT_EQ(logs.Count(LogLevel::Error), 2);
  EXPECT_EQ(m_save->quib.level, 2) << "this test's locator still serves the save";
}

}  // namespace
}  // namespace game::test
