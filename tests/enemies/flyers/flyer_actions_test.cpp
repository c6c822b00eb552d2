// The flyers: which walls turn the flower pisky and the musty bat (only one ahead, and once), where the
// nox bubble bounces, how the pisky faces and loops its path, and that its hit reaction never ends a
// later state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/flyers/flower_pisky_with_waypoints.h"
#include "presentation/anim/anim.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

constexpr int TERRAIN = 10;

class FlyerActionsTest : public test::EnemyActionTest {
protected:
  /// A flyer machine: "Run" holds `actions`, entered on "go"; "away" leaves it for a state of that name.
  /// The pisky's and bat's "movementDirection" starts at `direction`.
  std::string FlyerGraph(const std::string& actions, int direction = 1) {
    const std::string name = "flyer " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, R"({"start": "Init", "variables": {"movementDirection": {"type": "int", "value": )" +
                  std::to_string(direction) + R"(}}, "globals": {"START": "Idle", "go": "Run", "away": "away",
                  "death": "Dead"}, "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "away"},
                  {"name": "Dead", "ignoreGlobals": true}, {"name": "Run", "actions": [)" +
                  actions + R"(]}]})");
    return name;
  }

  /// A flyer in the air at `at`, facing right as its graph's first state sets it, waiting for "go".
  /// "Frawg" has no speed, "Bombee" 2.5 u/s.
  Npc& Flyer(const std::string& actions, engine::Vec2 at, int direction = 1, const char* kind = "Frawg") {
    Options o;
    o.name = kind;
    o.at = at;
    o.graph = FlyerGraph(actions, direction);
    Npc& npc = MakeEnemy<Npc>(o);
    Step();
    npc.movementController()->facingRight = true;
    Step();
    return npc;
  }

  static int Direction(Npc& npc) { return MachineOf(npc).FindVariable("movementDirection")->Get<int>(); }
  static float ArtScaleX(Npc& npc) {
    return npc.animationController()->characterAnimation()->transform().LossyScale().x;
  }
  /// Steps until the drift's first frame has run (an entered state's frame work may begin a frame late).
  void DriftStarted(Npc& npc) {
    for (int i = 0; i < 2 && VelocityOf(npc).x == 0.0f; ++i) Step();
  }
  void Clear(Npc& npc, std::vector<engine::BoxCollider*> boxes) {
    engine::Destroy(&npc.Object());
    for (engine::BoxCollider* b : boxes)
      if (b != nullptr) engine::Destroy(&b->Object());
    Step();
  }
};

constexpr const char* PISKY = R"({"type": "FlowerPiskyMovementAction", "fields": {"m_clipNames": ["walk"]}})";
constexpr const char* BAT = R"({"type": "MustyBatMovementAction", "fields": {"m_clipNames": ["walk", "idle"]}})";

TEST_F(FlyerActionsTest, PiskyAndBatTurnOnlyAtAWallAheadAndOnceForAContactThatLasts) {
  struct Case {
    const char* name;
    const char* action;
    int direction;
    bool wallRight;   // else on its left; 0.005 from the flyer's side, so the probes touch it
    int settled;      // "movementDirection" once the contact has been seen (the flyer has no speed)
  };
  const Case cases[] = {
      {"pisky flying right, wall on its right", PISKY, 1, true, -1},
      {"pisky flying left, wall on its right", PISKY, -1, true, -1},
      {"pisky flying left, wall on its left", PISKY, -1, false, 1},
      {"pisky flying right, wall on its left", PISKY, 1, false, 1},
      {"bat flying right, wall on its right", BAT, 1, true, -1},
      {"bat flying left, wall on its right", BAT, -1, true, -1},
      {"bat flying left, wall on its left", BAT, -1, false, 1},
      {"bat flying right, wall on its left", BAT, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float side = c.wallRight ? 1.0f : -1.0f;
    engine::BoxCollider& wall = Box("wall", {side * 1.005f, 3, 0}, {1, 6, 1}, TERRAIN);
    Npc& flyer = Flyer(c.action, {0, 2}, c.direction);
    Go(flyer);
    Step(2);
    EXPECT_EQ(Direction(flyer), c.settled);
    // Still touching the wall, now behind it: no turn back.
    for (int frame = 0; frame < 4; ++frame) {
      Step();
      EXPECT_EQ(Direction(flyer), c.settled) << "frame " << frame;
    }
    Clear(flyer, {&wall});
  }
}

TEST_F(FlyerActionsTest, APiskyFacesItsFlightAfterATurnAndKeepsIt) {
  engine::BoxCollider& wall = Box("wall", {3, 3, 0}, {1, 6, 1}, TERRAIN);
  Npc& pisky = Flyer(PISKY, {0, 2}, 1, "Bombee");
  Go(pisky);
  EXPECT_GT(ArtScaleX(pisky), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return Direction(pisky) < 0; }, 120));
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    ASSERT_LT(ArtScaleX(pisky), 0.0f) << "frame " << frame;
    ASSERT_LT(VelocityOf(pisky).x, 0.0f) << "frame " << frame;
  }
  Clear(pisky, {&wall});
}

std::string Bubble(const char* direction) {
  return std::string(R"({"type": "NoxBubbleAction", "fields": {"startingDirection": ")") + direction +
         R"(", "bounceClip": "land", "idleClips": ["idle"]}})";
}

engine::Vec2 Heading(engine::Vec2 v) { return {v.x > 0 ? 1.0f : (v.x < 0 ? -1.0f : 0.0f), v.y > 0 ? 1.0f : (v.y < 0 ? -1.0f : 0.0f)}; }

TEST_F(FlyerActionsTest, TheBubbleBouncesOffTheSideItMeetsFirst) {
  enum class Contact { side, vertical, room };
  struct Case {
    const char* direction;
    Contact contact;
    engine::Vec2 heading;   // after one frame
  };
  const Case cases[] = {
      {"topRight", Contact::side, {-1, 1}},     {"topRight", Contact::vertical, {1, -1}},
      {"topRight", Contact::room, {-1, 1}},     {"topLeft", Contact::side, {1, 1}},
      {"topLeft", Contact::vertical, {-1, -1}}, {"topLeft", Contact::room, {1, 1}},
      {"bottomRight", Contact::side, {-1, -1}}, {"bottomRight", Contact::vertical, {1, 1}},
      {"bottomRight", Contact::room, {-1, -1}}, {"bottomLeft", Contact::side, {1, -1}},
      {"bottomLeft", Contact::vertical, {-1, 1}}, {"bottomLeft", Contact::room, {1, -1}},
  };
  const engine::Bounds room = m_room->bounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + " " + std::to_string(static_cast<int>(c.contact)));
    const std::string d = c.direction;
    const float right = d.find("Right") != std::string::npos ? 1.0f : -1.0f;
    const float up = d.find("top") != std::string::npos ? 1.0f : -1.0f;
    engine::Vec2 at{0, 4};
    engine::BoxCollider* box = nullptr;
    switch (c.contact) {
      case Contact::side:
        box = &Box("wall", {right * 1.005f, 4, 0}, {1, 6, 1}, TERRAIN);
        break;
      case Contact::vertical:
        box = &Box("slab", {0, 4 + up * 1.005f, 0}, {6, 1, 1}, TERRAIN);
        break;
      case Contact::room:   // the collider's side 0.1 past the room's edge on the horizontal side
        at.x = right > 0 ? room.Max().x - 0.4f : room.Min().x + 0.4f;
        break;
    }
    Npc& bubble = Flyer(Bubble(c.direction), at, 1, "Bombee");
    Go(bubble);
    DriftStarted(bubble);
    EXPECT_EQ(Heading(VelocityOf(bubble)).x, c.heading.x);
    EXPECT_EQ(Heading(VelocityOf(bubble)).y, c.heading.y);
    Clear(bubble, {box});
  }
}

TEST_F(FlyerActionsTest, TheBubbleTakesACornerInTwoFramesAndReversesWhenItLeavesItsState) {
  engine::BoxCollider& wall = Box("wall", {1.005f, 3, 0}, {1, 6, 1}, TERRAIN);
  // On the floor against the wall: bottomRight meets both.
  Npc& bubble = Flyer(Bubble("bottomRight"), {0, 0.5f + 0.005f}, 1, "Bombee");
  Go(bubble);
  DriftStarted(bubble);
  EXPECT_EQ(Heading(VelocityOf(bubble)).x, -1);   // the wall first
  EXPECT_EQ(Heading(VelocityOf(bubble)).y, -1);
  Step();
  EXPECT_EQ(Heading(VelocityOf(bubble)).x, -1);   // then the floor
  EXPECT_EQ(Heading(VelocityOf(bubble)).y, 1);
  // Now topLeft; leaving reverses it to bottomRight, and coming back does not pick the start again.
  MachineOf(bubble).SendEvent("away");
  Step();
  EXPECT_EQ(Heading(VelocityOf(bubble)).x, 0);
  engine::Destroy(&wall.Object());
  bubble.GetTransform().SetPosition({0, 4, 0});
  Step();
  Go(bubble);
  DriftStarted(bubble);
  EXPECT_EQ(Heading(VelocityOf(bubble)).x, 1);
  EXPECT_EQ(Heading(VelocityOf(bubble)).y, -1);
  Clear(bubble, {});
}

TEST_F(FlyerActionsTest, ThePathPiskyVisitsItsWaypointsInOrderAndLoops) {
  const engine::Vec2 points[] = {{-3, 3}, {3, 3}, {0, 6}};
  engine::SceneObject& placement = Point("PiskyPath", {0, 0});
  auto& path = placement.AddComponent<FlowerPiskyWithWaypointsParameters>();
  for (engine::Vec2 p : points) path.waypoints.emplace_back(&Point("waypoint", p, &placement));
  path.speed = 6;
  path.waypointWaitTime = 0.1f;
  const std::string graph = "pisky path " + std::to_string(++m_graphs);
  engine::fsm::FsmRuntime::Current().Library().AddText(graph, R"({"start": "Init",
      "variables": {"speed": {"type": "float"}, "waypointWaitTime": {"type": "float"},
                    "nextWaypointPosition": {"type": "vector2"}, "waypointCounter": {"type": "int", "value": 0}},
      "globals": {"START": "Setup", "death": "Dead"},
      "states": [{"name": "Init"}, {"name": "Dead", "ignoreGlobals": true},
        {"name": "Setup", "actions": [{"type": "FlowerPiskyWithWaypointsInitAction"}], "on": {"FINISHED": "Next"}},
        {"name": "Next", "actions": [{"type": "FlowerPiskyUpdateWaypointAction"}], "on": {"FINISHED": "Go"}},
        {"name": "Go", "actions": [{"type": "NpcGoToWorldPosition", "fields": {"m_speed": {"var": "speed"},
            "m_targetWorldPosition": {"var": "nextWaypointPosition"}}}], "on": {"FINISHED": "Wait"}},
        {"name": "Wait", "actions": [{"type": "NpcWaitAction", "fields": {"m_waitSeconds": {"var": "waypointWaitTime"}}}],
         "on": {"FINISHED": "Next"}}]})");
  Options o;
  o.name = "Bombee";
  o.at = {0, 2};
  o.graph = graph;
  std::vector<DoodadParameters*> parameters{&path};
  auto& pisky = MakeEnemy<FlowerPiskyWithWaypoints>(o, &parameters);
  ASSERT_EQ(pisky.waypoints.size(), 3u);
  std::vector<int> visited;
  StepUntil([&] {
    if (StateOf(pisky) == "Wait") {
      const engine::Vec3 p = At(pisky);
      for (int i = 0; i < 3; ++i)
        // The flight ends within about a unit of the waypoint at this speed (the library's arrival test).
      if (std::abs(p.x - points[i].x) < 1.0f && std::abs(p.y - points[i].y) < 1.0f &&
            (visited.empty() || visited.back() != i))
          visited.push_back(i);
    }
    return visited.size() >= 4;
  }, 900);
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(FlyerActionsTest, APiskyPlacedWithoutAPathWarnsAndItsWaypointUpdateWaitsForEver) {
  engine::test::LogCapture log;
  Options o;
  o.name = "Bombee";
  o.graph = GraphOf(R"({"type": "FlowerPiskyUpdateWaypointAction"})");
  auto& pisky = MakeEnemy<FlowerPiskyWithWaypoints>(o);
  Step(3);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} Bombee could not find any waypoints."));
  EXPECT_EQ(StateOf(pisky), "Run");
}

TEST_F(FlyerActionsTest, ALaterClipCompletionAfterAHitLeavesTheFlightAlone) {
  const std::string graph = "pisky hit " + std::to_string(++m_graphs);
  engine::fsm::FsmRuntime::Current().Library().AddText(graph, R"({"start": "Init",
      "variables": {"movementDirection": {"type": "int", "value": 1}},
      "globals": {"START": "Hit", "death": "Dead"},
      "states": [{"name": "Init"}, {"name": "Dead", "ignoreGlobals": true}, {"name": "Done"},
        {"name": "Hit", "actions": [{"type": "FlowerPiskyGetHitAction", "fields": {"m_getHitClipName": "getHit"}}],
         "on": {"FINISHED": "Fly"}},
        {"name": "Fly", "actions": [{"type": "FlowerPiskyMovementAction", "fields": {"m_clipNames": ["land"]}},
                                    {"type": "EnemyTestRecordAction", "fields": {"m_event": "fly"}}],
         "on": {"FINISHED": "Done"}}]})");
  Options o;
  o.name = "Frawg";
  o.at = {0, 2};
  o.graph = graph;
  Npc& pisky = MakeEnemy<Npc>(o);
  Step();
  EXPECT_EQ(StateOf(pisky), "Hit");
  ASSERT_TRUE(StepUntil([&] { return StateOf(pisky) == "Fly"; }, 60));   // "getHit" is 0.4 s
  Step(40);                                                               // "land" (0.25 s) has completed
  EXPECT_EQ(StateOf(pisky), "Fly");
}

}  // namespace
}  // namespace game
