// A path through four child points on the real physics step, with no gameplay manager: the wrap modes'
// order of points, edge speeds, stops, id gates and redirects, and the faults of arrival and bad indices.
#include "objects/paths/waypoint_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/platforms/moving_platform.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Keeps every id raised on the bus, in order. It removes itself in OnDestroy because the bus
// outlives the room and would otherwise be left with a listener that is gone.
struct IdRecorder final : engine::Component {
  std::vector<std::string> ids;
  void Awake() override { EventBus::instance().AddListener<IdEvent>(*this, &IdRecorder::On); }
  void OnDestroy() override { EventBus::instance().RemoveListener<IdEvent>(*this, &IdRecorder::On); }
  void On(const IdEvent& e) { ids.push_back(e.eventId()); }
};

/// A manager with children at `points` moving a separate object; built asleep so its fields are set first.
struct PathRoom {
  engine::test::PhysicsScene scene;
  engine::SceneObject* moving = nullptr;

  // Child i is point i, and records and speeds are matched to the points by index. Either list may
  // be shorter than the points, which some tests use on purpose.
  WaypointManager& Path(std::vector<engine::Vec3> points, WaypointWrapMode mode, std::vector<Waypoint> records,
                        std::vector<float> speeds) {
    moving = &scene.engine.CreateObject("Mover");
    engine::SceneObject& root = scene.engine.CreateObjectAsleep("Path");
    for (std::size_t i = 0; i < points.size(); ++i)
      scene.engine.CreateObjectAsleep("P" + std::to_string(i), &root).GetTransform().SetPosition(points[i]);
    WaypointManager& m = root.AddComponent<WaypointManager>();
    m.wrapMode = mode;
    m.waypoints = std::move(records);
    for (float s : speeds) m.waypointEdges.push_back({"", s});
    m.movingObject = engine::Ref<engine::SceneObject>(moving);
    scene.engine.WakeTree(root);
    return m;
  }
  static std::vector<engine::Vec3> Square() { return {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}; }
  static std::vector<Waypoint> Plain(int n) { return std::vector<Waypoint>(std::size_t(n)); }
};

// At speed 50 and 0.02 s a step the object moves 1 unit a step, so each side of the square takes
// two. instaWarp never shows 3 as the point left, because reaching the last point puts it back at
// 0.
TEST(WaypointManager, EachWrapModeVisitsThePointsInItsOrder) {
  struct Case {
    const char* name;
    WaypointWrapMode mode;
    std::vector<int> from;   // the point left, each time it changes
  };
  const Case cases[] = {
      {"once", WaypointWrapMode::once, {0, 1, 2, 3}},
      {"pingPong", WaypointWrapMode::pingPong, {0, 1, 2, 3, 2, 1, 0, 1}},
      {"loop", WaypointWrapMode::loop, {0, 1, 2, 3, 0, 1, 2, 3}},
      {"instaWarp", WaypointWrapMode::instaWarp, {0, 1, 2, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathRoom room;
    IdRecorder& ids = room.scene.engine.CreateObject("ids").AddComponent<IdRecorder>();
    WaypointManager& m = room.Path(PathRoom::Square(), c.mode, PathRoom::Plain(4), {50, 50, 50, 50});
    m.m_finishEventId = "pathDone";
    int finishes = 0;
    struct Counter final : Trackable {
      int* n;
      void On() { ++*n; }
    } counter;
    counter.n = &finishes;
    m.FinishEvent.Add(counter, &Counter::On);

    std::vector<int> from;
    for (int step = 0; step < 80 && from.size() < c.from.size(); ++step) {
      // Noted only when it changes, so the list holds the order of the points and not the time
      // spent between them.
      if (from.empty() || from.back() != m.waypointIndexFrom()) from.push_back(m.waypointIndexFrom());
      room.scene.Steps(1);
    }
    // The extra steps let a once path reach its end and would also expose a finish event or id
    // that is raised again afterwards.
    room.scene.Steps(20);
    EXPECT_EQ(from, c.from);
    const bool once = c.mode == WaypointWrapMode::once;
    EXPECT_EQ(finishes, once ? 1 : 0);
    EXPECT_EQ(ids.ids, once ? std::vector<std::string>{"pathDone"} : std::vector<std::string>{});
    if (once) {
      EXPECT_EQ(room.moving->GetTransform().Position(), (engine::Vec3{0, 2, 0}));
    }
  }
}

// Three speeds belong to the three sides. The last joins points 2 and 3, so leaving 3 for 2 must
// use its speed of 3 again and not look for a fourth entry.
TEST(WaypointManager, BothWaysOfAnEdgeInPingPongUseItsSpeed) {
  PathRoom room;
  WaypointManager& m = room.Path(PathRoom::Square(), WaypointWrapMode::pingPong, PathRoom::Plain(4), {50, 50, 3});
  for (int i = 0; i < 40 && m.waypointIndexFrom() != 3; ++i) room.scene.Steps(1);
  ASSERT_EQ(m.waypointIndexFrom(), 3);
  EXPECT_EQ(m.waypointIndexTo(), 2);
  EXPECT_FLOAT_EQ(m.GetSpeed(), 3.0f);
}

TEST(WaypointManager, StopsAndGatesHoldTheObjectForTheirTime) {
  struct Case {
    const char* name;
    std::string trigger;
    int stepsBeforeEvent;   // the id is raised after this many steps (none without a trigger)
    int restingSteps;       // steps without a move in all
  };
  // At 50 steps a second the 2 s stop is 100 steps. The gate holds for 40 steps until its id
  // arrives, and only then does the stop of 0.5 s begin, adding 25.
  const Case cases[] = {
      {"a stop of 2 s", "", 0, 100},
      {"a gate, then its 0.5 s stop", "go", 40, 40 + 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathRoom room;
    std::vector<Waypoint> records = PathRoom::Plain(4);
    records[0].stopTime = c.trigger.empty() ? 2.0f : 0.5f;
    records[0].eventTriggerId = c.trigger;
    room.Path(PathRoom::Square(), WaypointWrapMode::loop, records, {1, 1, 1, 1});
    int resting = 0;
    for (int step = 0; step < 200; ++step) {
      if (!c.trigger.empty() && step == c.stepsBeforeEvent) EventBus::instance().Raise(IdEvent(c.trigger));
      room.scene.Steps(1);
      // The first side runs along x from 0, so the first change of x marks the end of the rest.
      if (room.moving->GetTransform().Position().x != 0.0f) break;
      ++resting;
    }
    EXPECT_NEAR(resting, c.restingSteps, 1);
  }
}

// The id belongs to point 1, yet the object is sent to point 2: the trigger stands for leaving its
// point, not for going to it.
TEST(WaypointManager, ARedirectToAPointsTriggerHeadsForThePointAfterIt) {
  PathRoom room;
  std::vector<Waypoint> records = PathRoom::Plain(4);
  records[1].eventTriggerId = "shortcut";
  WaypointManager& m = room.Path(PathRoom::Square(), WaypointWrapMode::loop, records, {1, 1, 1, 1});
  room.scene.Steps(3);
  ASSERT_EQ(m.waypointIndexTo(), 1);
  EventBus::instance().Raise(IdEvent("shortcut"));
  EXPECT_EQ(m.waypointIndexTo(), 2);
}

TEST(WaypointManager, ARedirectPastTheEndOfAOncePathStopsAtItsLastPoint) {
  PathRoom room;
  std::vector<Waypoint> records = PathRoom::Plain(4);
  records[3].eventTriggerId = "end";
  WaypointManager& m = room.Path(PathRoom::Square(), WaypointWrapMode::once, records, {1, 1, 1, 1});
  room.scene.Steps(1);
  EventBus::instance().Raise(IdEvent("end"));
  EXPECT_EQ(m.waypointIndexTo(), 3);
  // At speed 1 these steps cover 4 units, less than the 6 along the three sides, so arriving shows
  // that the object did not go round by the points it skipped.
  room.scene.Steps(200);
  EXPECT_EQ(room.moving->GetTransform().Position(), (engine::Vec3{0, 2, 0}));
}

// Each step is 3 / 60 = 0.05, so 1.1 units take 22 steps, but the rounded sum need not hit the
// point exactly. The exact comparison below passes only if the object is put on the point.
TEST(WaypointManager, AStepEndingWithinRoundingOfThePointArrivesOnIt) {
  PathRoom room;
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  WaypointManager& m = room.Path({{0, 0, 0}, {1.1f, 0, 0}}, WaypointWrapMode::once, PathRoom::Plain(2), {3});
  room.scene.Steps(40);
  EXPECT_TRUE(m.isFinished());
  EXPECT_EQ(room.moving->GetTransform().Position(), (engine::Vec3{1.1f, 0, 0}));
  EXPECT_FALSE(m.isMoving());
}

TEST(WaypointManager, MissingRecordsAndEdgesAreLoggedAndThePathGoesOn) {
  engine::test::LogCapture log;
  PathRoom room;
  // Four points with one record and one edge, so index 1 is already missing from both lists. The
  // first side takes 2 steps and the other two 100 each at speed 1, which fits in the 260 below.
  WaypointManager& m = room.Path(PathRoom::Square(), WaypointWrapMode::once, PathRoom::Plain(1), {50});
  room.scene.Steps(260);
  EXPECT_TRUE(m.isFinished()) << "the missing edges move at speed 1";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "waypointIndexFrom: 1 waypoints.Count: 1"));
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error, {"no waypointEdges[1]"}));
}

TEST(WaypointManager, APlatformOnTheMovedObjectHearsEachStep) {
  PathRoom room;
  room.Path(PathRoom::Square(), WaypointWrapMode::loop, PathRoom::Plain(4), {1, 1, 1, 1});
  // Added after the path has woken, so the manager must also find a platform that was not there at
  // the start.
  MovingPlatform& platform = room.moving->AddComponent<MovingPlatform>();
  room.scene.Steps(3);
  EXPECT_NEAR(platform.lastMove().x, 1.0f * engine::Time::fixedDeltaTime(), 1e-6f);
}

// One point gives nowhere to go, and four points without records are refused too. Both must take
// the manager off its object.
TEST(WaypointManager, TooFewPointsOrNoRecordsRemoveTheManager) {
  for (const int points : {1, 4}) {
    PathRoom room;
    std::vector<engine::Vec3> all = PathRoom::Square();
    all.resize(std::size_t(points));
    WaypointManager& m = room.Path(all, WaypointWrapMode::loop, points == 1 ? PathRoom::Plain(1) : PathRoom::Plain(0), {1});
    // Fetched before the step because the manager is gone after it, while its object remains and
    // can still be asked.
    engine::SceneObject& o = m.Object();
    room.scene.Steps(1);
    EXPECT_EQ(o.GetComponent<WaypointManager>(), nullptr);
  }
}

}  // namespace
}  // namespace game
