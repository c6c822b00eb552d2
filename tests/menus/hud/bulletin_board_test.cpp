// The town's statistics board: the time played, the villagers of all levels, and the coin count a save
// from before the count was kept starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/item_ids.h"
#include "economy/save/inventory_data.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "menus/hud/bulletin_board.h"
#include "menus/register_menus_types.h"
#include "tests/core/base/save_stub.h"
#include "tests/support/engine_fixture.h"
#include "world/progress/saved_level_records.h"

namespace game {
namespace {

// Checks a statistics board against a stubbed save: how seconds become hours and minutes, what its
// five labels show, and how a missing coin count is filled in. The first test calls the formatter
// alone. The others fill the save's records, inventory and stats first, then wake a board and step
// a frame so that it writes its labels. The fixture owns the records and inventory and the stub
// points at them, so a test changes the save by changing those members.
TEST(BulletinBoardTime, ShowsWholeHoursAndTheMinutesWithin) {
  struct Case {
    double seconds;
    const char* shown;
  };
  // 3725 s is 1 whole hour with 125 s left, which is 2 whole minutes, so "01:02". Seconds are cut
  // off, not rounded: 59.9 stays "00:00". Hours are padded to two digits but do not wrap at a day
  // or at 100.
  for (const Case& c : {Case{0, "00:00"}, Case{59.9, "00:00"}, Case{3725, "01:02"}, Case{36000, "10:00"},
                        Case{3599, "00:59"}, Case{360000, "100:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(BulletinBoard::FormatTime(c.seconds), c.shown);
  }
}

class BulletinBoardTest : public engine::test::EngineTest {
protected:
  BulletinBoardTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterMenusTypes(registry);
    ServiceLocator& locator = engine::SceneObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    engine::SceneObject& saveObject = engine::SceneObject::Create("Save");
    m_save = &saveObject.AddComponent<test::SaveStub>();
    // The stub holds pointers to the fixture's members, so later changes to them are seen without
    // registering again.
    m_save->records = {&m_records, &m_inventory};
    locator.RegisterService<ISaveService>(saveObject.AddComponent<GenericMBServiceRegistration<ISaveService>>());
  }

  /// The board with its five labels, woken now.
  BulletinBoard& MakeBoard() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("BulletinBoard");
    BulletinBoard& board = o.AddComponent<BulletinBoard>();
    // The labels are assigned while the board is still asleep, so the references are in place by
    // the time it wakes.
    for (engine::Ref<engine::ui::Label>* label : {&board.timeSpentText, &board.villagersText, &board.pixelsCollectedText,
                                                  &board.enemiesKilledText, &board.deathsText})
      *label = &m_engine.CreateObjectAsleep("Label", &o).AddComponent<engine::ui::Label>();
    m_engine.WakeTree(o);
    return board;
  }

  SavedLevelRecords m_records;
  InventoryData m_inventory;
  test::SaveStub* m_save = nullptr;
};

TEST_F(BulletinBoardTest, ShowsTheSavesStatistics) {
  // Five levels with three villagers each make the 15 in "15/108". The town's record counts like
  // the others.
  for (const char* id : {"Town", "Forest 1-1", "Forest 1-2", "Swamp 1-1", "Cave 1-1"}) {
    LevelRecord r{id, {"a", "b", "c"}, true, true};
    m_records.SaveLevelRecord(id, &r);
  }
  m_save->stats.timeSpent = 3725.5;
  m_save->stats.pixelsCollected = 40;
  m_save->stats.enemiesKilled = 7;
  m_save->stats.deathCount = 2;
  // Deliberately different from the 40 already kept, so that copying the coins over an existing
  // count would show up as 250.
  m_inventory.itemQuantities.Set(ItemIds::COIN, 250);
  BulletinBoard& board = MakeBoard();
  Step();
  EXPECT_EQ(board.villagersText->text(), "15/108");
  EXPECT_EQ(board.timeSpentText->text(), "01:02");
  EXPECT_EQ(board.pixelsCollectedText->text(), "40") << "a count already kept stays";
  EXPECT_EQ(board.enemiesKilledText->text(), "7");
  EXPECT_EQ(board.deathsText->text(), "2");
  m_save->stats.deathCount = 3;
  Step();
  EXPECT_EQ(board.deathsText->text(), "3") << "read every frame";
}

TEST_F(BulletinBoardTest, ANewCountStartsFromTheCoinsHeld) {
  struct Case {
    const char* name;
    int coins;   // -1: no coin entry
    const char* shown;
  };
  for (const Case& c : {Case{"250 coins", 250, "250"}, Case{"no coins", -1, "0"}}) {
    SCOPED_TRACE(c.name);
    m_save->stats.pixelsCollected = 0;
    // Assigned in place, so the stub's pointer stays valid while the coins of the previous case
    // are cleared.
    m_inventory = InventoryData();
    if (c.coins >= 0) m_inventory.itemQuantities.Set(ItemIds::COIN, c.coins);
    BulletinBoard& board = MakeBoard();
    Step();
    EXPECT_EQ(board.pixelsCollectedText->text(), c.shown);
    // The starting count is also written back to the save's stats, not just shown. With no coin
    // entry it stays 0.
    EXPECT_EQ(m_save->stats.pixelsCollected, c.coins < 0 ? 0 : c.coins);
    // Destroy takes effect at the end of a frame, so the step after it removes this board before
    // the next case resets the stats.
    engine::Destroy(board.Object());
    Step();
  }
}

}  // namespace
}  // namespace game
