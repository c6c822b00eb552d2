/*
 * Drives the hero through death and revival among stub scenery and checks what he reports: log
 * lines, death events and camera requests. Each table row builds its own scene, calls StartDeath
 * twice and then DeathComplete, and compares the results. The stubs are found through shared
 * instances and the event bus, so a row destroys what it built and steps the engine before the
 * next one begins. A second test revives him after the camera has been destroyed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/contracts/i_universe.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"
#include "presentation/contracts/i_quib_camera.h"
#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::QuibTest;

/// A universe whose one room has a text form of the test's choosing.
struct NamedRoomUniverse final : engine::Component, IUniverse, IPixelRoom {
  // Universe and room are the same component, so the active room's text is this object's own name.
  // The cast is needed because a const method hands out a mutable pointer.
  IPixelRoom* activeRoom() const override { return const_cast<NamedRoomUniverse*>(this); }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  std::string ToString() const override { return name; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  std::string name;
};

/// A follow camera that records what the hero asks of it.
struct FollowCameraStub final : engine::Component, IQuibCamera {
  engine::Bounds cameraBounds() override { return {}; }
  void SetFollowQuib(bool follow) override { calls.push_back(follow); }
  std::vector<bool> calls;
};

/// Counts the death events raised.
struct DeathEvents final : engine::Component {
  void Awake() override { EventBus::instance().AddListener<QuibDeathEvent>(*this, &DeathEvents::OnDeath); }
  void OnDestroy() override { EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &DeathEvents::OnDeath); }
  void OnDeath(const QuibDeathEvent&) { ++count; }
  int count = 0;
};

// The play tests follow a run by these two lines: the room of a death, the place of the revival.
TEST_F(QuibTest, DeathNamesTheActiveRoomAndRevivalItsPlaceWithTwoDecimals) {
  struct Case {
    const char* name;
    const char* room;          // null: no universe
    engine::Vec2 checkpoint;
    const char* died;
    const char* revived;
  };
  // Coordinates are rounded, not cut: 2.3456 prints as 2.35 and 0.126 as 0.13. With no universe
  // the room part is empty, so that death line ends in a space.
  const Case cases[] = {
      {"in a room", "Forest/Section1/Room2", {2.3456f, 1.0f}, "Quib died in Forest/Section1/Room2",
       "Quib revived at (2.35, 1.00)"},
      {"left of the origin", "Forest/Section1/Room1", {-3.0f, 0.5f}, "Quib died in Forest/Section1/Room1",
       "Quib revived at (-3.00, 0.50)"},
      {"outside any level", nullptr, {0.126f, 12.0f}, "Quib died in ", "Quib revived at (0.13, 12.00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* universe = nullptr;
    if (c.room != nullptr) {
      NamedRoomUniverse& u = engine::SceneObject::Create("Universe").AddComponent<NamedRoomUniverse>();
      u.name = c.room;
      universe = &u.Object();
    }
    test::LevelStatisticsStub& statistics = MakeStatistics();
    statistics.snapshot = QuibCheckpointSnapshot{c.checkpoint, 1, 1};
    FollowCameraStub& camera = engine::SceneObject::Create("Camera").AddComponent<FollowCameraStub>();
    IQuibCamera::Install(camera);
    DeathEvents& events = engine::SceneObject::Create("Events").AddComponent<DeathEvents>();
    Quib& quib = MakeQuib(1, 1);
    PastSetUpGrace();

    // The capture starts after set-up and the grace period, so the exact comparison below sees
    // just the lines of the death.
    engine::test::LogCapture log;
    quib.StartDeath();
    quib.StartDeath();   // already dying: nothing more
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{c.died});
    EXPECT_EQ(events.count, 1);
    EXPECT_TRUE(camera.calls.empty());

    // With the death line dropped, the last entry read below can only come from the revival.
    log.Clear();
    quib.DeathComplete();
    const std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back(), c.revived) << "the last line of the revival, once he stands at his checkpoint";
    EXPECT_EQ(camera.calls, std::vector<bool>{true});

    engine::Destroy(&quib.Object());
    engine::Destroy(&statistics.Object());
    engine::Destroy(&camera.Object());
    engine::Destroy(&events.Object());
    if (universe != nullptr) engine::Destroy(universe);
    // Lets the engine finish the removals, so the next row starts without this row's camera,
    // listener and hero.
    Step();
  }
}

// A revival without a follow camera (a test room, a cinema) still completes.
TEST_F(QuibTest, RevivalWithoutAFollowCameraStillEnds) {
  FollowCameraStub& camera = engine::SceneObject::Create("Camera").AddComponent<FollowCameraStub>();
  IQuibCamera::Install(camera);
  // There is no explicit uninstall here: the shared slot itself has to read as empty once its
  // camera is gone.
  engine::Destroy(&camera.Object());
  Step();
  ASSERT_EQ(IQuibCamera::instance(), nullptr) << "a destroyed camera reads as none";
  Quib& quib = MakeQuib(1, 1);
  PastSetUpGrace();
  engine::test::LogCapture log;
  quib.StartDeath();
  quib.DeathComplete();
  EXPECT_FALSE(quib.isDying());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Quib revived at ("));
}

}  // namespace
}  // namespace game
