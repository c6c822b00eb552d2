/*
 * Tests three saved records: a wallet, a consumable bag and a tracker of repaired buildings. The
 * wallet and the bag each keep a temporary and a permanent count per id, and a removal draws on
 * the temporary one first. Much of what is checked is log text, so each test opens a capture just
 * before the calls whose messages matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/save/repairable_building_tracker.h"
#include "economy/save/saved_consumable_bag.h"
#include "economy/save/saved_wallet.h"
#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "engine/ui/strings.h"
#include "framework/events/delegate.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

using SavedRecordsTest = test::EconomyTest;

TEST_F(SavedRecordsTest, TheWalletTakesFromTheTemporaryCountFirst) {
  struct Case {
    const char* name;
    const char* id;
    int temp, lockedIn, remove;
    bool removed;
    int tempAfter, lockedInAfter;
    bool warned;   // an id that is no currency of the wallet
  };
  // In the first row 5 are taken from 3 temporary and 4 permanent: the 3 go first, then 2 of the
  // 4, leaving 0 and 2. In the second row 3 + 1 is less than 5, so the removal is refused and
  // neither count changes.
  const Case cases[] = {
      {"enough in both", "coin", 3, 4, 5, true, 0, 2, false},
      {"too few in both", "coin", 3, 1, 5, false, 3, 1, false},
      {"all from the temporary count", "heartPiece", 6, 1, 5, true, 1, 1, false},
      {"an unknown currency", "gem", 0, 0, 1, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedWallet wallet;
    wallet.AddTemp(c.id, c.temp);
    wallet.AddPermanent(c.id, c.lockedIn);
    LogCapture log;
    EXPECT_EQ(wallet.Remove(c.id, c.remove), c.removed);
    EXPECT_EQ(wallet.GetTempQuantity(c.id), c.tempAfter);
    EXPECT_EQ(wallet.GetPermanentQuantity(c.id), c.lockedInAfter);
    EXPECT_EQ(wallet.GetTotalQuantity(c.id), c.tempAfter + c.lockedInAfter);
    EXPECT_EQ(log.HasContaining(LogLevel::Warning, std::string("'") + c.id + "'"), c.warned);
  }
  SavedWallet wallet;
  LogCapture log;
  wallet.AddPermanent("gem", 3);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"] gem does not match any Currency's id. Taking no action."}));
  // The unknown id must not have added a third currency. The size is asserted first because the
  // next line indexes the list.
  ASSERT_EQ(wallet.allCurrencies().size(), 2u);
  EXPECT_EQ(wallet.allCurrencies()[0]->name(), engine::ui::Strings::Get("coinName")) << "made from the item table";
}

TEST_F(SavedRecordsTest, TheBagTakesWhatItCanAndSaysWhatItTried) {
  SavedConsumableBag bag;
  bag.AddTemp("Sponge", 2);
  bag.AddPermanent("Sponge", 5);
  // Cleared after the adds, so that a set flag further down can only come from Remove.
  bag.isDirty = false;
  LogCapture log;
  EXPECT_TRUE(bag.Remove("Sponge", 3));
  EXPECT_TRUE(bag.isDirty);
  EXPECT_TRUE(bag.temp().empty()) << "the temporary count is used up";
  ASSERT_EQ(bag.identified().size(), 1u);
  // Taking 3 uses up the 2 temporary sponges and 1 of the 5 permanent ones, which leaves 4.
  EXPECT_EQ(bag.identified()[0].quantity, 4);
  // One removal logs three lines in a fixed order, compared letter by letter apart from the
  // bracketed prefix. The temporary lookup reports True although that count is gone afterwards, so
  // it is logged before the entry is dropped.
  const std::vector<std::string> lines = log.Texts(LogLevel::Info);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("[") && lines[0].ends_with("] attmtping to remove 3 Sponge.")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("] cachedTempConsumables.ContainsKey(Sponge): True")) << lines[1];
  EXPECT_TRUE(lines[2].ends_with("] cachedLockedInConsumables.ContainsKey(Sponge): True")) << lines[2];

  // Only 4 sponges are left, so asking for 5 is refused, as is an id that was never added.
  EXPECT_FALSE(bag.Remove("Sponge", 5));
  EXPECT_FALSE(bag.Remove("Bat", 1));
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "cachedTempConsumables.ContainsKey(Bat): False"));
}

TEST_F(SavedRecordsTest, SavingAnEmptyBagDeletesItsPreferenceKeys) {
  engine::Preferences& prefs = engine::Engine::Current().Service<engine::Preferences>();
  const std::vector<std::string> keys = {"CoNsUmAbLeSTeMpIds", "CoNsUmAbLeSTeMpQuants", "CoNsUmAbLeSSoLockedInIds",
                                         "CoNsUmAbLeSSoLockedInQuants"};
  // Old values are planted first; otherwise a save that did nothing would also leave the keys
  // absent.
  for (const std::string& key : keys) prefs.SetString(key, "old");
  SavedConsumableBag bag;
  bag.Save();
  for (const std::string& key : keys) EXPECT_FALSE(prefs.HasKey(key)) << key;

  bag.AddTemp("Sponge", 1);
  LogCapture log;
  bag.Save();
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} SavedConsumableBag saving is probably broken."));
  EXPECT_FALSE(bag.isDirty);
}

/// Counts the repairs it hears of.
struct RepairListener final : Trackable {
  // Ids are kept in order with repeats, so a second notification for one building would show up.
  std::vector<std::string> heard;
  void OnRepaired(const std::string& id) { heard.push_back(id); }
};

TEST_F(SavedRecordsTest, ABuildingIsRepairedOnce) {
  RepairableBuildingTracker tracker;
  RepairListener listener;
  tracker.BuildingRepaired.Add(listener, &RepairListener::OnRepaired);
  LogCapture log;
  tracker.Repair("Forge");
  tracker.Repair("Forge");
  tracker.Repair("");
  EXPECT_EQ(listener.heard, std::vector<std::string>{"Forge"});
  // The repeated Forge and the empty id each add one warning, and neither reaches the listener.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} building id Forge is null or is already repaired."));
  EXPECT_TRUE(tracker.IsRepaired("Forge"));
  EXPECT_FALSE(tracker.IsRepaired(""));
  EXPECT_EQ(tracker.GetSavedData(), std::vector<std::string>{"Forge"});
}

}  // namespace
}  // namespace game
