/*
 * Checks how a history of doodad uses is recorded, queried and turned to and from JSON. Uses go in
 * by id and are read back as a flag and a time; loading text replaces the history, or logs an
 * error and leaves it as it was.
 */
#include "economy/save/saved_doodad_history_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time/time.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using SavedDoodadHistoryDataTest = engine::test::EngineTest;

TEST_F(SavedDoodadHistoryDataTest, RemembersUsedIdsWithTheirLastUseTime) {
  SavedDoodadHistoryData history;
  DoodadHistoryData& data = history;   // level objects reach it through the contract

  // The clock is read before the first use and after the last, so a recorded time can be checked
  // without knowing its exact value.
  const std::int64_t before = engine::Time::NowTicks();
  data.RecordUse("Chest(3.00, 4.50)");
  data.RecordUse("Lever(1.00, 2.00)");
  const std::int64_t firstUse = data.GetLastUseTime("Lever(1.00, 2.00)").value_or(-1);
  data.RecordUse("Lever(1.00, 2.00)");
  const std::int64_t after = engine::Time::NowTicks();

  struct Case {
    const char* id;
    bool used;
  };
  const Case cases[] = {
      {"Chest(3.00, 4.50)", true},
      {"Lever(1.00, 2.00)", true},
      {"Gate(0.00, 0.00)", false},
      {"chest(3.00, 4.50)", false},   // ids are exact
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(data.HasBeenUsed(c.id), c.used);
    const std::optional<std::int64_t> time = data.GetLastUseTime(c.id);
    ASSERT_EQ(time.has_value(), c.used) << "an id never used has no time, and asking is no error";
    if (c.used) {
      EXPECT_GE(*time, before);
      EXPECT_LE(*time, after);
    }
  }
  EXPECT_GE(*data.GetLastUseTime("Lever(1.00, 2.00)"), firstUse) << "a second use keeps the later time";
}

TEST_F(SavedDoodadHistoryDataTest, ItsJsonFormReadsBackAndBadTextChangesNothing) {
  SavedDoodadHistoryData history;
  history.RecordUse("Lever(1.00, 2.00)");
  history.RecordUse("Chest(3.00, 4.50)");
  const std::string text = history.ToJson();
  // Lever was recorded before Chest, so text that opens with Lever follows the order of recording,
  // not the alphabet. The expected prefix stops short of the time, which differs from run to run.
  EXPECT_TRUE(text.starts_with(R"j({"Lever(1.00, 2.00)":{"hasBeenUsedAtLeastOnce":true,"timeLastUsed":)j")) << text;

  SavedDoodadHistoryData copy;
  copy.LoadJson(text);
  EXPECT_EQ(copy.doodadHistory(), history.doodadHistory());
  EXPECT_EQ(copy.ToJson(), text);

  // These fail at different depths: text cut off, an array where an object belongs, and
  // well-formed JSON whose flag is a string.
  for (const char* bad : {R"({"Lever": )", R"(["Lever"])", R"({"Lever": {"hasBeenUsedAtLeastOnce": "yes"}})"}) {
    SCOPED_TRACE(bad);
    engine::test::LogCapture log;
    copy.LoadJson(bad);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(copy.ToJson(), text) << "the history is kept";
  }
}

}  // namespace
}  // namespace game
