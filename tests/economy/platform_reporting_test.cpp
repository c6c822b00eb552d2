// Reporting completed achievements to the platform's achievements service: the sign-in at the first frame,
// what a refused sign-in leaves out, the percent sent for a completed status, and the same through the
// local service that keeps them in the data directory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/achievements/c_mobile_requirements.h"
#include "economy/achievements/pixel_achievement_service.h"
#include "economy/achievements/platform_achievements.h"
#include "engine/platform/achievements.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/economy/achievements_fixture.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::Ids;
namespace Ach = AchievementIds;

/// The platform as a test scripts it: the sign-in answers `signIn` when the test delivers it, every call
/// and report is recorded.
struct FakePlatform final : IPlatformAchievements {
  bool Activate() override {
    calls.push_back("Activate");
    return true;
  }
  // Keeps the callback without answering, so a test can look at the state between the request and
  // the reply.
  bool AuthenticateLocalUser(Callback callback) override {
    calls.push_back("AuthenticateLocalUser");
    pendingSignIn = std::move(callback);
    return true;
  }
  bool ReportProgress(std::string_view id, double percent, Callback callback) override {
    // The conversion to int drops the fraction, so records hold whole percents. The suffix tells
    // the two reporters apart: the coin reporter passes a callback and the achievement reporter
    // does not. Report callbacks are recorded but not invoked.
    reports.push_back(std::string(id) + " " + std::to_string(int(percent)) + (callback ? " with callback" : ""));
    return true;
  }
  bool ShowAchievementsUI() override { return true; }
  bool LoadFriends(Callback) override { return true; }
  engine::platform::LocalUser localUser() const override { return {}; }
  std::vector<std::string> friends() const override { return {}; }

  void AnswerSignIn() {
    // Does nothing if no sign-in was asked for. The callback is kept afterwards, so a second call
    // would deliver the answer again.
    if (pendingSignIn) pendingSignIn(signIn);
  }
  bool signIn = true;
  Callback pendingSignIn;
  Ids calls;
  Ids reports;
};

class PlatformReportingTest : public test::AchievementsTest {
protected:
  PlatformReportingTest() { IPlatformAchievements::Replace(&m_platform); }
  // The fake is a member of this fixture, so it is taken out of use before it is destroyed.
  ~PlatformReportingTest() override { IPlatformAchievements::Replace(nullptr); }

  /// The manager, then the reporter on the manager's object signed in as `signIn` answers.
  void SignIn(bool signIn) {
    MakeManager();
    m_platform.signIn = signIn;
    m_manager->Object().AddComponent<CMobileRequirements>();
    // The reporter asks for the sign-in during this frame. Answering before it would find no
    // pending callback and the reporter would stay signed out.
    Step();
    m_platform.AnswerSignIn();
  }

  FakePlatform m_platform;
};

TEST_F(PlatformReportingTest, ARefusedSignInIsNotRetriedAndReportsNothingWhileTheBannerStillShows) {
  // Created before SignIn, because the message checked below is logged while the sign-in is being
  // answered.
  engine::test::LogCapture log;
  SignIn(false);
  EXPECT_EQ(m_platform.calls, (Ids{"Activate", "AuthenticateLocalUser"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Failed to authenticate"));
  m_manager->Award(Ach::ITEM_PURCHASE, 1.0f);
  // Gives the banner time to show and would also reveal a repeated sign-in, which the size check
  // on calls rules out.
  Step(3);
  EXPECT_TRUE(m_platform.reports.empty());
  EXPECT_EQ(Banners(), Ids{"Good Customer"});
  EXPECT_EQ(m_platform.calls.size(), 2u) << "no second sign-in";
}

TEST_F(PlatformReportingTest, ACompletedStatusReportsOneHundredToItsPlatformIdOnce) {
  engine::test::LogCapture log;
  SignIn(true);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Authenticated, subscribing to achievement manager"));
  m_manager->Award(Ach::FOREST_BOSS, 1.0f);
  m_manager->Award(Ach::ITEM_PURCHASE, 0.5f);
  EXPECT_EQ(m_platform.reports, Ids{"platform.ACH_FOREST_BOSS_DEFEATED 100"}) << "half is not yet completed";
  m_manager->Award(Ach::ITEM_PURCHASE, 0.5f);
  // The check that follows covers both awards: by then exactly one ITEM_PURCHASE report exists, so
  // awarding an achievement that is already complete does not send another.
  m_manager->Award(Ach::ITEM_PURCHASE, 1.0f);
  EXPECT_EQ(m_platform.reports,
            (Ids{"platform.ACH_FOREST_BOSS_DEFEATED 100", "platform.ACH_ITEM_PURCHASE 100"}));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info,
                                " CMobileRequirements was notified about some achievement status ACH_ITEM_PURCHASE"));
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).back(), "sending percentComplete: 100");
}

// The platform's percent is floored and a missing status is named "null".
TEST_F(PlatformReportingTest, ThePercentIsFlooredBelowOneAndAMissingStatusIsNamedNull) {
  engine::test::LogCapture log;
  SignIn(true);
  CMobileRequirements& reporter = *m_manager->Object().GetComponent<CMobileRequirements>();
  CAchievementMgr::CAchievementStatus status{test::Asset("ACH_X", "X"), 0.379f, false};
  // Calls the listener directly, past the manager, so a partial status can reach it. A fraction of
  // 0.379 is 37.9 percent and is recorded as 37, not rounded to 38.
  reporter.AchievementEventListener(&status);
  // A null status is accepted: it is logged by that name and adds no report, so the list still
  // holds only ACH_X.
  reporter.AchievementEventListener(nullptr);
  EXPECT_EQ(m_platform.reports, Ids{"platform.ACH_X 37"});
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "achievement status null"));
}

// The local service of a desktop build: it signs in on the next frame and keeps the report in
// achievements.json in the data directory.
using LocalAchievementsServiceTest = test::AchievementsTest;

TEST_F(LocalAchievementsServiceTest, TheLocalServiceSignsInOnTheNextFrameAndKeepsTheReportInTheDataDirectory) {
  // The service is one instance for the whole process, so it is reset before and after to keep
  // progress from passing between tests. This fixture installs no fake platform, which lets the
  // reports reach the local service.
  engine::platform::Achievements::Instance().ResetForTests();
  engine::test::LogCapture quiet;
  MakeManager();
  m_manager->Object().AddComponent<CMobileRequirements>();
  // Leaves frames for the reporter to ask and for the service to answer; the award must come after
  // the sign-in to be reported.
  Step(3);
  m_manager->Award(Ach::ITEM_PURCHASE, 1.0f);
  EXPECT_EQ(engine::platform::Achievements::Instance().Progress("platform.ACH_ITEM_PURCHASE"), 100.0);
  // No step lies between the award and this read, so the file has to be written as part of the
  // report.
  EXPECT_NE(engine::test::FileBytes(m_dataDir / "achievements.json").find("\"platform.ACH_ITEM_PURCHASE\""), std::string::npos);
  engine::platform::Achievements::Instance().ResetForTests();
}

// The coin reporter: at most one milestone per change, the lowest newly crossed, sent only once signed in.
TEST_F(PlatformReportingTest, TheCoinReporterSendsTheLowestMilestoneNewlyCrossedOnceSignedIn) {
  struct Case {
    const char* item;
    int from, to;
    bool signedIn;
    int milestone;   // 0: none crossed
  };
  // Going from 500 to 6000 passes 1000, 2000 and 5000 but sends just the 1000. Reaching a mark
  // counts, as with 999 to 1000, while starting on it does not, as with 1000 to 1999. Falling
  // amounts and items other than coin cross nothing. The last row finds its milestone signed out:
  // it is logged but not sent.
  const Case cases[] = {
      {"coin", 500, 6000, true, 1000}, {"coin", 999, 1000, true, 1000},  {"coin", 1500, 2500, true, 2000},
      {"coin", 4000, 5000, true, 5000}, {"coin", 1000, 1999, true, 0},   {"coin", 6000, 500, true, 0},
      {"healthPotion", 0, 6000, true, 0}, {"coin", 500, 6000, false, 1000},
  };
  PixelAchievementService& reporter = PixelAchievementService::instance();
  reporter.m_thousandCoinsAchievementId = "id1000";
  reporter.m_twoThousandCoinsAchievementId = "id2000";
  reporter.m_fiveThousandCoinsAchievementId = "id5000";
  // The reporter must be initialised before the events below are raised, since they are the only
  // way the coin changes reach it.
  reporter.InitService(*m_locator);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.from) + " to " + std::to_string(c.to));
    engine::test::LogCapture log;
    m_platform.reports.clear();
    // Sets the signed-in state directly for each row, without a request to the platform, and so
    // replaces what the row before left in this shared instance.
    reporter.ConfirmAuthenticated(c.signedIn);
    EventBus::instance().Raise(InventoryEvent(c.item, c.from, c.to, false));
    // With no milestone this becomes id0, which serves only to check that no such line was logged.
    const std::string id = "id" + std::to_string(c.milestone);
    EXPECT_EQ(m_platform.reports, c.milestone > 0 && c.signedIn ? Ids{id + " 100 with callback"} : Ids{});
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "PixelAchievementService:: OnCurrencyChange; " +
                                                  std::to_string(c.milestone) + " coins collected"),
              c.milestone > 0);
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "PixelAchievementService:: OnCurrencyChange; achievmentID: " + id),
              c.milestone > 0);
  }
}

TEST_F(PlatformReportingTest, TheCoinReportersSignInShowsTheAchievementsAndLoadsTheFriends) {
  engine::test::LogCapture log;
  PixelAchievementService& reporter = PixelAchievementService::instance();
  reporter.Authenticate();
  // Asking is not enough: the reporter counts as logged in only after the platform has answered.
  EXPECT_FALSE(reporter.isLoggedIn());
  m_platform.signIn = true;
  m_platform.AnswerSignIn();
  EXPECT_TRUE(reporter.isLoggedIn());
  // The whole list is compared, so the order is fixed as well: request, success, achievements
  // screen, then the user. Name and id are blank because the fake returns a default LocalUser.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (Ids{"PixelAchievementService::Authenticate() - authenticating", "Authentication successful",
                 "PixelAchievementService::ShowAchievementsUI", "Username: \nUser ID: \nIsUnderage: False"}));
}

}  // namespace
}  // namespace game
