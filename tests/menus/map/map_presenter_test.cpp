// The map presenter: where the avatar starts, the first-visit save, walking on held directions within
// the cone, and the one launch per visit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/menus/map/map_presenter_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using test::Bit;
using test::MapPresenterTest;

TEST_F(MapPresenterTest, StartsWhereTheSaveSaysAndSavesAFirstVisit) {
  struct Case {
    const char* name;
    const char* currentLevelId;
    bool firstLevelCompleted;   // "Forest 1-1" completed and open
    // Also the level id the save must hold afterwards, as the avatar's place is written back to
    // it.
    std::string at;
    int saves;
    bool construction;
  };
  // A current level without an icon, or an empty one, falls back to Town and costs one save. The
  // fourth case shows that a road to build does not depend on where the avatar stands: it is in
  // Town while the closed stretch lies beyond Forest 1-1.
  const Case cases[] = {
      {"after the introduction, which has no icon", "Introduction", false, "Town", 1, true},
      {"a new save without a current level", "", false, "Town", 1, true},
      {"back from the first level", "Forest 1-1", true, "Forest 1-1", 0, true},
      {"in town with the first road open", "Town", true, "Town", 0, true},
      {"every road open", "Forest 1-2", true, "Forest 1-2", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    m_save->saves = 0;
    m_save->level.currentLevelId = c.currentLevelId;
    if (c.firstLevelCompleted) Store("Forest 1-1", true, true);
    if (!c.construction) Store("Forest 1-2", false, true);
    // Has to exist before StartMap, which writes the "Map ready" line.
    engine::test::LogCapture log;
    MapPresenter& presenter = StartMap();
    EXPECT_EQ(At(presenter), c.at);
    EXPECT_EQ(m_save->saves, c.saves);
    EXPECT_EQ(presenter.contructionNeeded(), c.construction);
    // Input stays off while a road waits to be built. No state machine runs in this test, so
    // nothing builds the road and turns input on.
    EXPECT_EQ(presenter.inputActive(), !c.construction);
    EXPECT_TRUE(presenter.initialized());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Map ready at " + c.at));
    EXPECT_EQ(m_save->level.currentLevelId, c.at);
    // The camera follows the avatar from behind.
    ASSERT_NE(presenter.quibAvatar(), nullptr);
    EXPECT_EQ(m_camera->GetTransform().Parent(), &presenter.quibAvatar()->GetTransform());
    EXPECT_EQ(m_camera->GetTransform().LocalPosition(), (engine::Vec3{0, 0, -10}));
    // The camera was just made a child of the avatar; detached, it is still there for the next
    // case when the avatar is destroyed.
    m_camera->GetTransform().SetParent(nullptr);
    engine::Destroy(presenter.Object());
    engine::Destroy(presenter.quibAvatar()->Object());
    Step();
  }
}

TEST_F(MapPresenterTest, HeldDirectionsWalkWithinTheCone) {
  struct Case {
    const char* name;
    bool nextLevelOpen;   // "Forest 1-2" open too
    int start;            // index of the icon the save names
    std::vector<engine::Vec3> layout;
    std::uint32_t held;
    engine::Vec2 direction;   // used when nothing is held
    std::string at;
    float facing;
  };
  // Forest 1-1 lies at the bottom, at (100, -100), with its neighbours at (50, 0) and (150, 0).
  // Both are 50 across and 100 up, about 26.6 degrees off straight up, which makes the tie that
  // the previous icon wins.
  const std::vector<engine::Vec3> valley = {{0, 0, 0}, {50, 0, 0}, {100, -100, 0}, {150, 0, 0}, {200, 0, 0}};
  // Together the cases bracket the cone: 26.6 degrees off the held direction is still a candidate,
  // while the 45 degrees between the diagonal (-1, -1) and an icon straight to the left is not.
  // Facing follows the sideways part of the direction even without a walk, and pure Up has none,
  // so it leaves the avatar as it was.
  const Case cases[] = {
      {"Right held walks through the way-point and stops before a closed one", false, 0, {}, Bit(ButtonCode::Right),
       {}, "Forest 1-1", 1.0f},
      {"Right held walks on to the end when every road is open", true, 0, {}, Bit(ButtonCode::Right), {},
       "Forest 1-2", 1.0f},
      {"Left held walks back", true, 2, {}, Bit(ButtonCode::Left), {}, "Town", -1.0f},
      {"equal angles walk to the previous icon", true, 2, valley, Bit(ButtonCode::Up), {}, "Road1", -1.0f},
      {"pure Up with no candidate does nothing", true, 2, {}, Bit(ButtonCode::Up), {}, "Forest 1-1", 1.0f},
      {"a diagonal with no candidate turns in place", false, 2, {}, 0, {-1, -1}, "Forest 1-1", -1.0f},
      {"Right towards a closed road turns only", false, 2, {}, Bit(ButtonCode::Right), {}, "Forest 1-1", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    Store("Forest 1-1", true, true);
    if (c.nextLevelOpen) Store("Forest 1-2", false, true);
    m_save->level.currentLevelId = test::FIVE_ICONS[std::size_t(c.start)].name;
    MapPresenter& presenter = StartMap(c.layout);
    presenter.SetInputActive(true);   // as the state machine does once a road to build is built
    if (c.held != 0) {
      m_buttons->held = c.held;
      StepUntil([&] { return At(presenter) == c.at && !presenter.quibAvatar()->isWalking(); }, 600);
      // Where no walk is expected, the wait above is satisfied from the start, so these frames do
      // the real checking. Half a second at 100 units per second is 50 units, a full hop in the
      // default chain, so a wrong walk would show in the location or in isWalking.
      Step(30);   // held on at the end
      m_buttons->held = 0;
    } else {
      presenter.MoveToIcon(c.direction);
      StepUntil([&presenter] { return !presenter.quibAvatar()->isWalking(); }, 300);
    }
    EXPECT_EQ(At(presenter), c.at);
    EXPECT_FALSE(presenter.quibAvatar()->isWalking());
    EXPECT_EQ(Facing(presenter), c.facing);
    m_camera->GetTransform().SetParent(nullptr);
    engine::Destroy(presenter.Object());
    engine::Destroy(presenter.quibAvatar()->Object());
    Step();
  }
}

TEST_F(MapPresenterTest, OkLaunchesTheLevelUnderTheAvatarOnce) {
  Store("Forest 1-1", true, true);
  Store("Forest 1-2", false, true);
  m_save->level.currentLevelId = "Forest 1-1";
  MapPresenter& presenter = StartMap();
  // Reset after the start so that a save made by starting the map is not counted as one made by
  // the launch.
  m_save->saves = 0;

  // On a way-point Ok and the Play button do nothing.
  EXPECT_EQ(Shown(presenter), "Forest 1-1");
  PressAndArrive(presenter, Bit(ButtonCode::Right));
  ASSERT_EQ(At(presenter), "Road2");
  EXPECT_EQ(Shown(presenter), "") << "a way-point has no name";
  PressAndArrive(presenter, Bit(ButtonCode::Ok));
  presenter.SelectLevel();
  Step();
  EXPECT_FALSE(presenter.loadingLevelInProgress());

  PressAndArrive(presenter, Bit(ButtonCode::Right));
  ASSERT_EQ(At(presenter), "Forest 1-2");
  EXPECT_EQ(Shown(presenter), "Forest 1-2");
  engine::test::LogCapture log;
  m_buttons->held = Bit(ButtonCode::Ok);
  Step();
  m_buttons->held = 0;
  Step();
  // The launch from the Ok press is already under way; these two further requests must not add
  // another log line, save or place.
  presenter.SelectLevel();   // the button too, and Ok again
  presenter.LoadLevel("Forest 1-2");
  EXPECT_EQ(m_save->level.currentLevelId, "Forest 1-2");
  EXPECT_FALSE(presenter.inputActive());
  // With the two frames above this makes 22 since the press, and nothing is saved or loaded yet.
  // Another 20 make 42, by which time the fade is over and both have happened once. The current
  // level id, checked above, does not wait for it.
  Step(20);
  EXPECT_EQ(m_save->saves, 0) << "the save waits for the fade";
  EXPECT_TRUE(m_places->places.empty());
  Step(20);
  EXPECT_EQ(m_save->saves, 1);
  EXPECT_EQ(m_places->places, std::vector<std::string>{"gameplay"});
  int launches = 0;
  // The comparison adds 1 for a line that matches exactly, so the sum is the number of launches.
  for (const std::string& text : log.Texts(LogLevel::Info)) launches += text == "Map launch Forest 1-2";
  EXPECT_EQ(launches, 1);
}

}  // namespace
}  // namespace game
