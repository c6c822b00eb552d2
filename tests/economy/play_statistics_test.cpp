/*
 * Feeds events and simulated frames to the stat tracker, the two text tallies and the history
 * service, then checks what they counted. The tracker writes into the save's game stats, which
 * Totals() reads, while the tallies keep their own text. Everything is announced through the one
 * EventBus instance, so whether a listener is enabled or started at that moment decides if it
 * counts. Tests with a tracker step one frame before they raise events or take a starting value.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/base/item_ids.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/stats/enemy_kills_game_stat.h"
#include "economy/stats/game_stat_tracker.h"
#include "economy/stats/history_service.h"
#include "economy/stats/quib_deaths_game_stat.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"
#include "world/progress/level_statistics.h"

namespace game {
namespace {

using engine::SceneObject;

/// A running level: the economy's services, the inventory, a gameplay manager whose pause the test sets,
/// and the tracker on an object of its own.
class PlayStatisticsTest : public test::EconomyTest {
protected:
  // The registration sits on the same object as the service and goes to the locator under the
  // interface type. InitService comes last because it is handed that locator.
  PlayStatisticsTest() {
    SceneObject& inventory = SceneObject::Create("InventoryService");
    m_inventory = &inventory.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(inventory.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
    m_pause = &SceneObject::Create("GameplayManager").AddComponent<test::PauseStateStub>();
  }

  // Called by the tests and not by the constructor, so a test can put coins or a LevelStatistics
  // in place before the tracker's first frame.
  GameStatTracker& AddTracker() { return SceneObject::Create("GameStatTracker").AddComponent<GameStatTracker>(); }
  GameStats& Totals() { return m_save->gameStats(); }

  // Neither pointer owns anything: both components live on scene objects made in the constructor.
  InventoryService* m_inventory = nullptr;
  test::PauseStateStub* m_pause = nullptr;
};

TEST_F(PlayStatisticsTest, OnlyUnpausedTimeIsPlayed) {
  AddTracker();
  Step();   // the tracker's first frame
  const double before = Totals().timeSpent;
  // Step counts frames, 60 to a second: 180 played, 240 paused and 180 played frames are ten
  // seconds, of which 3 + 3 = 6 may be added. The tolerance covers the rounding of summing 360
  // frame lengths.
  Step(3 * 60);
  m_pause->state = PauseEvent(true, true);
  Step(4 * 60);
  m_pause->state = PauseEvent(false, false);
  Step(3 * 60);
  EXPECT_NEAR(Totals().timeSpent - before, 6.0, 1e-3) << "ten seconds with four of them paused";
}

TEST_F(PlayStatisticsTest, DeathsAndKillsAreCountedWhileTheTrackerIsEnabled) {
  GameStatTracker& tracker = AddTracker();
  Step();
  EventBus& bus = EventBus::instance();
  // The room reference is empty; the tracker's count does not depend on it.
  bus.Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));
  bus.Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));
  bus.Raise(QuibKilledEnemyEvent("Bug"));
  EXPECT_EQ(Totals().deathCount, 2);
  EXPECT_EQ(Totals().enemiesKilled, 1);

  // The same two kinds of event follow once more, so a tracker that kept its subscription would
  // show 3 and 2.
  tracker.SetEnabled(false);
  bus.Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));
  bus.Raise(QuibKilledEnemyEvent("Bug"));
  EXPECT_EQ(Totals().deathCount, 2) << "a disabled tracker is not listening";
  EXPECT_EQ(Totals().enemiesKilled, 1);
}

TEST_F(PlayStatisticsTest, ALevelsEndAddsTheCoinsCollectedInIt) {
  // These 100 coins are held before LevelStatistics exists and must stay out of the result. Of the
  // 120 held at the end, the 20 added after the first frame count.
  m_inventory->AddItem(ItemIds::COIN, 100, false);
  SceneObject::Create("LevelStatistics").AddComponent<LevelStatistics>();
  AddTracker();
  Step();
  m_inventory->AddItem(ItemIds::COIN, 20, false);
  const int before = Totals().pixelsCollected;
  EventBus::instance().Raise(LevelEndReachedEvent());
  EXPECT_EQ(Totals().pixelsCollected - before, 20);
}

TEST_F(PlayStatisticsTest, WithoutLevelStatisticsNoCoinsAreCountedAndThatIsSaidOnce) {
  AddTracker();
  Step();
  // With coins really collected, the 0 below comes from the absent LevelStatistics and not from an
  // empty purse.
  m_inventory->AddItem(ItemIds::COIN, 20, false);
  engine::test::LogCapture log;
  // Two level ends, yet the expected list holds a single warning: the second one passes silently.
  EventBus::instance().Raise(LevelEndReachedEvent());
  EventBus::instance().Raise(LevelEndReachedEvent());
  EXPECT_EQ(Totals().pixelsCollected, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"GameStatTracker found no LevelStatistics; no coins counted for this level."}));
}

TEST_F(PlayStatisticsTest, TheTalliesListEachIdThenTheirTotals) {
  EnemyKillsGameStat enemies;
  QuibDeathsGameStat deaths;
  std::string lastText;
  // Declared after lastText, so it is destroyed first and its pointer stays valid for its whole
  // life.
  struct Seen : Trackable {
    std::string* text;
    void On(const std::string& t) { *text = t; }
  } seen;
  seen.text = &lastText;
  enemies.StatChanged.Add(seen, &Seen::On);
  // The tallies are plain locals, not scene components, so the test starts and stops their
  // listening by hand.
  enemies.Start();
  deaths.Start();
  EventBus& bus = EventBus::instance();
  bus.Raise(EnemyHitEvent("Bug"));
  bus.Raise(EnemyHitEvent("Bug"));
  bus.Raise(EnemyHitEvent("Bat"));
  bus.Raise(EnemyDiedEvent("Bug"));
  engine::test::LogCapture log;
  // A death with an empty id is logged but not counted: total kills stays at Bug's 1. Together
  // with the roomless Quib death this makes the two warnings.
  bus.Raise(EnemyDiedEvent(""));
  bus.Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));   // no room to name: counted, and logged
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

  // Bat is listed before Bug although Bug was hit first, so the lines do not follow arrival order.
  // The hits add up as 1 + 2 = 3.
  EXPECT_EQ(enemies.statString(), "Bat hits: 1\nBug hits: 2\nTotal hits: 3\nBug kills: 1\nTotal kills: 1");
  EXPECT_EQ(lastText, enemies.statString()) << "each change is announced with the new text";
  EXPECT_EQ(deaths.statString(), "Total Quib deaths: 1");

  // The capture is still the one from above, so its 2 warnings carry over. The repeated Start adds
  // one, the first Stop none and the second Stop one, which gives 4.
  enemies.Start();
  deaths.Stop();
  deaths.Stop();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4) << "a second start and a stop when stopped are logged";
  bus.Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));
  EXPECT_EQ(deaths.statString(), "Total Quib deaths: 1") << "a stopped tally is not listening";
}

TEST_F(PlayStatisticsTest, TheHistoryServiceKeepsNoChestTimes) {
  HistoryService& history = SceneObject::Create("HistoryService").AddComponent<HistoryService>();
  history.InitService(*m_locator);
  // This entry is in the cache and was never stored, so the reload that a death triggers drops it.
  history.cachedTreasureChestTimes()["chest1"] = "2026-01-01 10:00";
  EventBus::instance().Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));
  EXPECT_TRUE(history.cachedTreasureChestTimes().empty()) << "a death reloads the cache";

  engine::Preferences& prefs = m_engine.Service<engine::Preferences>();
  // Plants a stored value so that its removal can be seen; the cache is empty here because of the
  // death above.
  prefs.SetString(HistoryService::CHEST_TIMES_KEY, "old");
  history.Save();
  EXPECT_FALSE(prefs.HasKey(HistoryService::CHEST_TIMES_KEY)) << "an empty cache clears the stored key";

  history.cachedTreasureChestTimes()["chest1"] = "2026-01-01 10:00";
  engine::test::LogCapture log;
  history.Save();
  EXPECT_FALSE(prefs.HasKey(HistoryService::CHEST_TIMES_KEY)) << "nothing stored";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " HistoryService saving is probably broken."));
}

}  // namespace
}  // namespace game
