/*
 * Checks the local achievements service: activation, sign-in, progress and its store file. Calls
 * queue their callbacks, and Pump() or an engine frame delivers them later, so the tests look at
 * results both before and after that point. Progress goes through a file that Activate() reads,
 * which lets a test imitate a restart by resetting the service and activating it again.
 */
#include "engine/platform/achievements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "tests/support/log_capture.h"

namespace engine::platform {
namespace {

using engine::test::LogCapture;

// The service is one instance for the whole process, so state left by one test would reach the
// next without the resets here.
class AchievementsTest : public ::testing::Test {
protected:
  // Both steps are needed: the reset clears what is in memory, and deleting the store keeps the
  // next Activate() from loading progress saved by an earlier test.
  void SetUp() override {
    Files::Delete(Achievements::STORE_FILE);
    service().ResetForTests();
  }
  void TearDown() override { service().ResetForTests(); }
  static Achievements& service() { return Achievements::Instance(); }
};

TEST_F(AchievementsTest, EveryCallBeforeActivateIsRefused) {
  LogCapture log;
  int answered = 0;
  // Starts as true so that the false seen at the end must have come from a callback.
  bool lastAnswer = true;
  const auto cb = [&](bool ok) { ++answered; lastAnswer = ok; };
  EXPECT_FALSE(service().AuthenticateLocalUser(cb));
  EXPECT_FALSE(service().ReportProgress("ach_first_coin", 100, cb));
  EXPECT_FALSE(service().ShowAchievementsUI());
  EXPECT_FALSE(service().LoadFriends(cb));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_FALSE(service().localUser().authenticated);
  EXPECT_EQ(answered, 0);  // never inside the call
  service().Pump();
  // Four calls are refused and logged, but ShowAchievementsUI takes no callback, which leaves
  // three answers.
  EXPECT_EQ(answered, 3);
  EXPECT_FALSE(lastAnswer);
  EXPECT_FALSE(Files::Exists(Achievements::STORE_FILE));
}

TEST_F(AchievementsTest, CallbacksArriveInTheNextFrame) {
  Engine engine;
  ASSERT_TRUE(service().Activate());
  std::vector<std::string> order;
  service().AuthenticateLocalUser([&](bool ok) {
    order.push_back(ok ? "signed in" : "failed");
    // Queued while the first callback is being delivered. Were it delivered in the same pass, both
    // entries would appear after one frame.
    service().LoadFriends([&](bool friendsOk) { order.push_back(friendsOk ? "friends" : "no friends"); });
  });
  EXPECT_TRUE(order.empty());
  engine.Frame();
  EXPECT_EQ(order, std::vector<std::string>{"signed in"});
  EXPECT_EQ(service().localUser().name, "Player");
  EXPECT_EQ(service().localUser().id, "local");
  EXPECT_FALSE(service().localUser().underage);
  engine.Frame();  // a callback queued by a callback waits a frame too
  EXPECT_EQ(order, (std::vector<std::string>{"signed in", "friends"}));
  EXPECT_TRUE(service().friends().empty());
}

TEST_F(AchievementsTest, ProgressKeepsTheHighestValueAndSurvivesARestart) {
  ASSERT_TRUE(service().Activate());
  // A stored value of -1 means that Progress() holds nothing. It can't be mistaken for real
  // progress, because negative reports are raised to 0, as the -5 row shows.
  struct Report { const char* id; double percent; bool ok; double stored; };
  const Report reports[] = {
      {"ach_coins", 40, true, 40},
      {"ach_coins", 25, true, 40},         // lower: kept at the highest
      {"ach_coins", 100, true, 100},
      {"ach_coins", 100, true, 100},       // repeated once per game start: harmless
      {"ach_boss", 250, true, 100},        // clamped
      {"ach_villager", -5, true, 0},
      {"ach_nan", std::nan(""), false, -1},
      {"ach_inf", std::numeric_limits<double>::infinity(), false, -1},
  };
  LogCapture log;
  for (const Report& r : reports) {
    SCOPED_TRACE(std::string(r.id) + " " + std::to_string(r.percent));
    EXPECT_EQ(service().ReportProgress(r.id, r.percent), r.ok);
    EXPECT_EQ(service().Progress(r.id).value_or(-1), r.stored);
  }
  // Only the NaN and infinity rows log an error; clamping 250 to 100 or -5 to 0 does not.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);

  service().ResetForTests();  // a new start of the game
  ASSERT_TRUE(service().Activate());
  // An empty optional is unequal to any number, so these comparisons check presence and value
  // together.
  EXPECT_EQ(service().Progress("ach_coins"), 100.0);
  EXPECT_EQ(service().Progress("ach_boss"), 100.0);
  EXPECT_EQ(service().Progress("ach_villager"), 0.0);
  EXPECT_FALSE(service().Progress("ach_nan").has_value());

  // Drops the messages of the activation above, so that only those of ShowAchievementsUI are
  // counted. Three ids hold progress by now.
  log.Clear();
  EXPECT_TRUE(service().ShowAchievementsUI());
  EXPECT_EQ(log.Count(LogLevel::Info), 3);
}

TEST_F(AchievementsTest, ABrokenStoreStartsEmpty) {
  // The JSON is cut off after a readable entry; that entry must not be salvaged.
  ASSERT_TRUE(Files::WriteAllText(Achievements::STORE_FILE, "{\"progress\": {\"a\": 50,"));
  LogCapture log;
  EXPECT_TRUE(service().Activate());
  EXPECT_FALSE(service().Progress("a").has_value());
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "achievements.json: invalid JSON"));
  // 10 is below the 50 in the broken text. Since the highest value wins, reading back 10 shows
  // that the 50 was not kept anywhere.
  EXPECT_TRUE(service().ReportProgress("a", 10));
  EXPECT_EQ(service().Progress("a"), 10.0);
}

}  // namespace
}  // namespace engine::platform
