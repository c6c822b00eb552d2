/*
 * Checks which contact calls reach which object, in which step and in what order, as colliders
 * overlap, part, fall asleep or are destroyed. Most tests build a Pair, whose ContactLog
 * components append one text line per call to a shared list that is then compared with expected
 * strings. Each line starts with Pair::step, so the code running the scene has to advance that
 * counter, as Pair::Run and a few hand-written loops do; where nothing advances it, the lines all
 * say step 0. Two tests use handler components of their own to count calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings/project_settings.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using test::PhysicsScene;

/// Records every contact call its object receives, as "<step> <receiver> <kind> <phase> <other>".
struct ContactLog final : Component {
  // Both pointers aim into the owning Pair and are null until Pair::Log sets them, so no contact
  // call may arrive before that.
  std::vector<std::string>* lines = nullptr;
  const int* step = nullptr;
  // Normal of the first contact point in the latest enter or stay; an exit, or a collision without
  // points, leaves it as it was.
  Vec3 lastNormal{};

  void Line(const char* what, const Collider& other) {
    std::ostringstream s;
    s << *step << ' ' << Object().Name() << ' ' << what << ' ' << other.Object().Name();
    lines->push_back(s.str());
  }
  void OnTriggerEnter(Collider& o) override { Line("trigger enter", o); }
  void OnTriggerStay(Collider& o) override { Line("trigger stay", o); }
  void OnTriggerExit(Collider& o) override { Line("trigger exit", o); }
  void OnCollisionEnter(const Collision& c) override { Solid("collision enter", c); }
  void OnCollisionStay(const Collision& c) override { Solid("collision stay", c); }
  void OnCollisionExit(const Collision& c) override { Line("collision exit", *c.GetCollider()); }
  void Solid(const char* what, const Collision& c) {
    Line(what, *c.GetCollider());
    if (c.ContactCount() > 0) lastNormal = c.GetContact(0).normal;
  }
};

/// Two objects A and B, each with a log, and what happens before given steps.
struct Pair {
  std::vector<std::string> lines;  // outlives the scene: its teardown may still log
  // The logs hold the addresses of lines and step, so a Pair must stay where it was built once Log
  // has been called.
  int step = 0;
  PhysicsScene scene;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;

  ContactLog& Log(SceneObject& o) {
    ContactLog& log = o.AddComponent<ContactLog>();
    log.lines = &lines;
    log.step = &step;
    return log;
  }
  /// Runs `steps` physics steps, calling actions[i] before step i.
  void Run(int steps, const std::map<int, std::function<void(Pair&)>>& actions) {
    // The member itself is the loop counter, so a log called inside Steps(1) reads the current
    // index.
    for (step = 0; step < steps; ++step) {
      // An action runs ahead of its step, so its effect shows under that same number: one keyed 2
      // changes what is logged as "2 ...". An action keyed at or past steps does not run.
      if (auto it = actions.find(step); it != actions.end()) it->second(*this);
      scene.Steps(1);
    }
  }
};

// Static means a collider with no Rigidbody at all. Neither kind falls, so these objects move only
// when a test moves them.
enum class Kind { Static, Kinematic };

/// A 1 x 1 box at x on layer, optionally a trigger, with a body of the given kind.
SceneObject& Make(Pair& p, const char* name, float x, Kind kind, bool trigger, int layer = 0) {
  BoxCollider& box = p.scene.Box(name, {x, 0, 0}, {1, 1, 1}, layer, trigger);
  if (kind == Kind::Kinematic) p.scene.Body(box.Object(), true);
  p.Log(box.Object());
  return box.Object();
}

// A spans x -0.5 to 0.5 and B 0 to 1, so they overlap from the start: step 0 gives the enters and
// step 1 the stays. Comparing the whole list fixes the order of the receivers and also catches
// surplus calls.
TEST(PhysicsContacts, PairsByKindAndPhase) {
  using Actions = std::map<int, std::function<void(Pair&)>>;
  // At x = 10, A spans 9.5 to 10.5 and is clear of B, whose right face is at 1.
  const auto away = [](Pair& p) { p.a->GetTransform().SetPosition({10, 0, 0}); };
  struct Case {
    const char* name;
    Kind kindA;
    bool triggerA;
    Kind kindB;
    bool triggerB;
    Actions actions;
    int steps;
    std::vector<std::string> expected;
  };
  // The ways of ending a pair differ in who hears what. A disabled collider still gets its exit,
  // while a deactivated object gets none and only B hears. After Destroy, both sides still log a
  // stay in step 1, as the object lives through that step's contacts; B's exit follows under the
  // same number, and step 2 must add nothing.
  const std::vector<Case> cases = {
      {"kinematic trigger vs static trigger", Kind::Kinematic, true, Kind::Static, true, {{2, away}}, 3,
       {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger stay B", "1 B trigger stay A",
        "2 A trigger exit B", "2 B trigger exit A"}},
      {"kinematic trigger vs static solid", Kind::Kinematic, true, Kind::Static, false, {{2, away}}, 3,
       {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger stay B", "1 B trigger stay A",
        "2 A trigger exit B", "2 B trigger exit A"}},
      {"kinematic solid vs static solid", Kind::Kinematic, false, Kind::Static, false, {{2, away}}, 3,
       {"0 A collision enter B", "0 B collision enter A", "1 A collision stay B", "1 B collision stay A",
        "2 A collision exit B", "2 B collision exit A"}},
      {"kinematic vs kinematic", Kind::Kinematic, false, Kind::Kinematic, false, {}, 2,
       {"0 A collision enter B", "0 B collision enter A", "1 A collision stay B", "1 B collision stay A"}},
      {"a disabled receiver still hears", Kind::Kinematic, true, Kind::Static, true,
       {{0, [](Pair& p) { p.a->GetComponent<ContactLog>()->SetEnabled(false); }}}, 2,
       {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger stay B", "1 B trigger stay A"}},
      {"static vs static stays silent", Kind::Static, true, Kind::Static, false, {}, 2, {}},
      {"a matrix entry silences the pair", Kind::Kinematic, true, Kind::Static, true,
       {{0, [](Pair& p) { p.scene.engine.Service<ProjectSettings>().SetLayersCollide(3, 4, false); }}}, 2, {}},
      {"a layer change ends the pair at the next step", Kind::Kinematic, true, Kind::Static, true,
       {{1, [](Pair& p) {
          // A goes from layer 3 to 5, whose entry with B's layer 4 is switched off here, so the
          // exit comes in step 1 although the boxes still overlap.
          p.scene.engine.Service<ProjectSettings>().SetLayersCollide(5, 4, false);
          p.a->SetLayer(5);
        }}},
       2, {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger exit B", "1 B trigger exit A"}},
      {"disabling ends the pair for both sides", Kind::Kinematic, true, Kind::Static, true,
       {{1, [](Pair& p) { p.a->GetComponent<BoxCollider>()->SetEnabled(false); }}}, 2,
       {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger exit B", "1 B trigger exit A"}},
      {"deactivating ends the pair for the side still active", Kind::Kinematic, true, Kind::Static, true,
       {{1, [](Pair& p) { p.a->SetActive(false); }}}, 2,
       {"0 A trigger enter B", "0 B trigger enter A", "1 B trigger exit A"}},
      {"destroying ends the pair once", Kind::Kinematic, true, Kind::Static, true,
       {{1, [](Pair& p) { Destroy(p.a); }}}, 3,
       {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger stay B", "1 B trigger stay A",
        "1 B trigger exit A"}},
      {"a sleeping body keeps staying", Kind::Kinematic, true, Kind::Static, false,
       {{1, [](Pair& p) { p.a->GetComponent<Rigidbody>()->Sleep(); }}}, 3,
       {"0 A trigger enter B", "0 B trigger enter A", "1 A trigger stay B", "1 B trigger stay A",
        "2 A trigger stay B", "2 B trigger stay A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, so a matrix entry switched off in one case cannot silence the
    // next.
    Pair p;
    // The actions that edit the layer matrix rely on A being on layer 3 and B on layer 4.
    p.a = &Make(p, "A", 0.0f, c.kindA, c.triggerA, 3);
    p.b = &Make(p, "B", 0.5f, c.kindB, c.triggerB, 4);
    p.Run(c.steps, c.actions);
    EXPECT_EQ(p.lines, c.expected);
  }
}

// The centres are only 0.2 apart, so the two boxes overlap and would report each other if they did
// not share a Rigidbody. The log on the body is enough, because a body also hears the contacts of
// its children.
TEST(PhysicsContacts, OneBodysCollidersNeverPair) {
  Pair p;
  SceneObject& body = p.scene.Object("body");
  p.scene.Body(body, true);
  body.AddComponent<BoxCollider>();
  p.scene.Box("part", {0.2f, 0, 0}, {1, 1, 1}, 0, true, &body);
  p.Log(body);
  p.Run(2, {});
  EXPECT_TRUE(p.lines.empty());
}

// The plate spans x -2 to 2, the enemy -1.5 to -0.5 and the hero 0.5 to 1.5, so both stand inside
// it without touching each other. One then leaves by being destroyed, the other by having its
// collider disabled.
TEST(PhysicsContacts, DestroyedInsideATriggerEndsOnceAndTheCountReturnsToZero) {
  // A plate counting what stands on it, as trackers and pressure plates do.
  struct Plate final : Component {
    // The balance could return to zero through a surplus enter and exit; the separate count of
    // exits rules that out.
    int inside = 0, ends = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override {
      --inside;
      ++ends;
    }
  };
  PhysicsScene s;
  BoxCollider& plate = s.Box("plate", {0, 0, 0}, {4, 1, 1}, 12, true);
  Plate& count = plate.Object().AddComponent<Plate>();
  BoxCollider& enemy = s.Box("enemy", {-1, 0, 0}, {1, 1, 1}, 23);
  s.Body(enemy.Object(), true);
  BoxCollider& hero = s.Box("hero", {1, 0, 0}, {1, 1, 1}, 20);
  s.Body(hero.Object(), true);
  s.Steps(1);
  EXPECT_EQ(count.inside, 2);
  Destroy(enemy.Object());
  hero.SetEnabled(false);
  // One step would do for the exits; the further ones give a repeated exit the chance to show.
  s.Steps(3);
  EXPECT_EQ(count.ends, 2);
  EXPECT_EQ(count.inside, 0);
  // A pair left behind in the world would not show in the plate's counts, so it is checked on its
  // own.
  EXPECT_EQ(s.engine.Service<PhysicsWorld>().ContactPairCount(), 0u);
}

// The crate's bottom starts at 1.5 and the floor's top is at 0, so it must fall before the first
// contact, then rest, sleep and finally be lifted away.
TEST(PhysicsContacts, DynamicBodyLandsStaysAndLeaves) {
  Pair p;
  BoxCollider& floor = p.scene.Box("floor", {0, -0.5f, 0}, {20, 1, 1});
  ContactLog& floorLog = p.Log(floor.Object());
  BoxCollider& crate = p.scene.Box("crate", {0, 2, 0}, {1, 1, 1});
  p.scene.Body(crate.Object(), false);
  ContactLog& crateLog = p.Log(crate.Object());
  // Stays -1 if nothing is logged within 120 steps, and the check below then fails just as it does
  // for a landing that comes too early.
  int landedAt = -1;
  // The increment still runs after the landing step, so p.step is already landedAt + 1 when the
  // stays are counted below.
  for (p.step = 0; p.step < 120 && landedAt < 0; ++p.step) {
    p.scene.Steps(1);
    if (!p.lines.empty()) landedAt = p.step;
  }
  ASSERT_GE(landedAt, 5) << "it falls first";
  EXPECT_EQ(p.lines, (std::vector<std::string>{std::to_string(landedAt) + " floor collision enter crate",
                                               std::to_string(landedAt) + " crate collision enter floor"}));
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);  // resting on the floor's top
  EXPECT_TRUE(ApproxEqual(crateLog.lastNormal, Vec3(0, 1, 0)));   // from the floor towards the crate
  EXPECT_TRUE(ApproxEqual(floorLog.lastNormal, Vec3(0, -1, 0)));
  // Dropping the enter lines leaves 40 steps times two receivers, 80 stays.
  p.lines.clear();
  for (int i = 0; i < 40; ++i, ++p.step) p.scene.Steps(1);
  EXPECT_TRUE(crate.Object().GetComponent<Rigidbody>()->IsSleeping());  // Box2D put it to sleep meanwhile
  EXPECT_EQ(p.lines.size(), 80u);  // a stay each step on each side, sleeping or not
  for (const std::string& line : p.lines) EXPECT_NE(line.find("collision stay"), std::string::npos) << line;
  p.lines.clear();
  // Lifts the sleeping crate to a bottom height of 4.5. The loop above ended with p.step on the
  // next unused number, which is the one the exits must carry.
  crate.Object().GetComponent<Rigidbody>()->SetPosition({0, 5, 0});
  p.scene.Steps(1);
  EXPECT_EQ(p.lines, (std::vector<std::string>{std::to_string(p.step) + " floor collision exit crate",
                                               std::to_string(p.step) + " crate collision exit floor"}));
}

// Box2D does not simulate a sleeping body, so the crate would hang in the air unless losing its
// support wakes it. Each case takes the platform away in another way.
TEST(PhysicsContacts, SleepingCrateFallsWhenItsPlatformLeaves) {
  struct Case {
    const char* name;
    bool kinematic;
    std::function<void(BoxCollider&)> leave;
  };
  const Case cases[] = {
      {"kinematic platform teleported", true, [](BoxCollider& c) { c.GetTransform().SetPosition({10, -0.5f, 0}); }},
      {"static platform teleported", false, [](BoxCollider& c) { c.GetTransform().SetPosition({10, -0.5f, 0}); }},
      {"static platform disabled", false, [](BoxCollider& c) { c.SetEnabled(false); }},
      {"static platform moved to a layer the crate ignores", false, [](BoxCollider& c) {
         // The callback is handed only the collider, so it reaches the settings through the
         // current engine. The crate is on the default layer 0, which layer 7 now ignores.
         Engine::Current().Service<ProjectSettings>().SetLayersCollide(7, 0, false);
         c.Object().SetLayer(7);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    BoxCollider& platform = p.scene.Box("platform", {0, -0.5f, 0}, {4, 1, 1});
    if (c.kinematic) p.scene.Body(platform.Object(), true);
    BoxCollider& crate = p.scene.Box("crate", {0, 0.6f, 0}, {1, 1, 1});
    Rigidbody& body = p.scene.Body(crate.Object(), false);
    p.Log(crate.Object());
    // The crate starts 0.1 above the platform and has these steps to land and fall asleep.
    p.scene.Steps(60);
    // Without this check, a crate still awake would fall anyway and the case would prove nothing
    // about waking.
    ASSERT_TRUE(body.IsSleeping());
    p.lines.clear();
    c.leave(platform);
    p.scene.Steps(10);
    // Nothing advances p.step here, so the exit is logged as "0" in whichever of the ten steps it
    // comes.
    EXPECT_NE(std::find(p.lines.begin(), p.lines.end(), "0 crate collision exit platform"), p.lines.end());
    // The crate rested near y = 0.5, so being below 0.3 means it has really dropped.
    EXPECT_LT(crate.GetTransform().Position().y, 0.3f);
  }
}

// The ledge lies between the coin and the terrain, and layers 18 and 5 ignore each other, so the
// coin must fall through it and stop on the ten-sided piece.
TEST(PhysicsContacts, DynamicBodiesObeyTheMatrixAndLandOnTerrainPieces) {
  Pair p;
  p.scene.engine.Service<ProjectSettings>().SetLayersCollide(18, 5, false);
  BoxCollider& ledge = p.scene.Box("ledge", {0, 3, 0}, {4, 0.5f, 1}, 5);
  p.Log(ledge.Object());
  // Terrain: a rectangle and, beside it, a ten-sided convex piece (more than a Box2D polygon holds).
  SceneObject& terrain = p.scene.Object("terrain", {0, 0, 0}, 10);
  // The first piece is the rectangle; the empty second one is filled by the loop.
  std::vector<std::vector<Vec2>> pieces = {{{-3, -1}, {0, -1}, {0, 0}, {-3, 0}}, {}};
  for (int i = 0; i < 10; ++i) {
    // The angle runs from pi to 2 pi in nine steps, so i = 0 gives (0, 0), i = 9 gives (3, 0) and
    // the points between dip below. The edge closing the piece is the flat top the coin lands on.
    const float a = 3.14159265f * (1.0f + i / 9.0f);  // the lower half of a circle, flat top at y = 0
    pieces[1].push_back({1.5f + 1.5f * std::cos(a), 1.5f * std::sin(a)});
  }
  // The result is the number of pieces taken, so 2 means the ten-sided one was not refused.
  ASSERT_EQ(terrain.AddComponent<MeshCollider>().SetPieces(pieces), 2);
  p.Log(terrain);
  BoxCollider& coin = p.scene.Box("coin", {1.5f, 5, 0}, {0.5f, 0.5f, 1}, 18);
  p.scene.Body(coin.Object(), false);
  for (p.step = 0; p.step < 150; ++p.step) p.scene.Steps(1);
  EXPECT_NEAR(coin.GetTransform().Position().y, 0.25f, 0.02f);  // through the ledge, onto the piece
  ASSERT_FALSE(p.lines.empty());
  // Had the coin touched the ledge on its way down, that contact would have been logged first.
  EXPECT_NE(p.lines.front().find("terrain collision enter coin"), std::string::npos) << p.lines.front();
  for (const std::string& line : p.lines) EXPECT_EQ(line.find("ledge"), std::string::npos) << line;
}

// The child's box reaches down to -0.05 and the floor's top is at 0, so they overlap. The contact
// goes to the child and to the body above it, while the floor hears it once and is told of the
// child, not the body.
TEST(PhysicsContacts, ChildContactReachesChildAndBodyOnceWithNormalsTowardsEach) {
  Pair p;
  SceneObject& body = p.scene.Object("body", {0, 0.45f, 0});
  p.scene.Body(body, true);
  SceneObject& child = p.scene.Object("child", {0, 0.45f, 0}, 0, &body);
  child.AddComponent<BoxCollider>();
  ContactLog& bodyLog = p.Log(body);
  ContactLog& childLog = p.Log(child);
  BoxCollider& floor = p.scene.Box("floor", {0, -0.5f, 0}, {4, 1, 1});
  ContactLog& floorLog = p.Log(floor.Object());
  p.Run(1, {});
  std::vector<std::string> sorted = p.lines;
  // Sorting leaves open which receiver is called first; only the set of calls matters here.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"0 body collision enter floor", "0 child collision enter floor",
                                              "0 floor collision enter child"}));
  // Each normal points towards its receiver: up for the child and the body, down for the floor.
  EXPECT_EQ(childLog.lastNormal, Vec3(0, 1, 0));
  EXPECT_EQ(bodyLog.lastNormal, Vec3(0, 1, 0));
  EXPECT_EQ(floorLog.lastNormal, Vec3(0, -1, 0));
}

// A spans x -1.5 to 1.5 and overlaps all three boxes, so one step queues three enters. The first
// call destroys B1 and disables A's own collider, yet the enters for B2 and B3 must still arrive,
// with their exits in step 1.
TEST(PhysicsContacts, HandlersMayDestroyAndDisableMidBatch) {
  struct Wrecker final : Component {
    int calls = 0;
    void OnTriggerEnter(Collider& other) override {
      // Only the first call does damage; later ones are just counted.
      if (calls++ == 0) {
        // DestroyNow removes the object while the batch is still being delivered, where Destroy
        // would leave it alive for the rest of the step.
        DestroyNow(other.Object());
        GetComponent<BoxCollider>()->SetEnabled(false);
      }
    }
  };
  Pair p;
  BoxCollider& a = p.scene.Box("A", {0, 0, 0}, {3, 1, 1}, 0, true);
  p.scene.Body(a.Object(), true);
  Wrecker& wrecker = a.Object().AddComponent<Wrecker>();
  SceneObject& b1 = Make(p, "B1", -1.0f, Kind::Static, false);
  Make(p, "B2", 0.0f, Kind::Static, false);
  Make(p, "B3", 1.0f, Kind::Static, false);
  (void)b1;
  p.Run(3, {});
  EXPECT_EQ(wrecker.calls, 3);  // B1, then the later pairs of the same batch
  // Counting, unlike a plain search, also fails on a doubled call.
  EXPECT_EQ(std::count(p.lines.begin(), p.lines.end(), "0 B2 trigger enter A"), 1);
  EXPECT_EQ(std::count(p.lines.begin(), p.lines.end(), "1 B2 trigger exit A"), 1);
  EXPECT_EQ(std::count(p.lines.begin(), p.lines.end(), "1 B3 trigger exit A"), 1);
  // B1 is gone before its own turn to hear the enter, so its log must have written nothing.
  for (const std::string& line : p.lines) EXPECT_EQ(line.find("B1"), std::string::npos) << line;
}

/// A controller box resting the skin width above the floor touches nothing; the simulator's box,
/// grown by 0.026 on each side, overlaps the floor by 0.0035 and reports it.
TEST(PhysicsContacts, ControllerSkinAgainstTheSimulatorBox) {
  Pair p;
  BoxCollider& floor = p.scene.Box("floor", {0, -0.5f, 0}, {10, 1, 1}, 10);
  p.Log(floor.Object());
  // The box's half height is 0.5, which leaves its bottom 0.0225 above the floor.
  SceneObject& hero = p.scene.Object("hero", {0, 0.5225f, 0}, 20);
  p.scene.Body(hero, true);
  BoxCollider& controller = hero.AddComponent<BoxCollider>();
  controller.SetIsTrigger(true);
  // Half of 1.052 is 0.526, so the bottom lies at 0.5225 - 0.526 = -0.0035, just inside the floor.
  p.scene.Box("simulator", {0, 0.5225f, 0}, {1.052f, 1.052f, 1}, 20, true, &hero);
  p.Run(1, {});
  // The floor names the simulator and nothing else, so the controller's box stayed clear of it.
  EXPECT_EQ(p.lines, std::vector<std::string>{"0 floor trigger enter simulator"});
  // The probe reaches 0.0515 beyond the face: a wall 0.05 away is found, one 0.06 away is not.
  const float reach = 0.5f + 0.0515f;
  // The wall is 2 wide, so adding 1 puts its near face at x = 0.55, inside the reach of 0.5515; at
  // 0.56 it is outside. The mask for layer 10 leaves out the hero's own boxes on layer 20.
  BoxCollider& nearWall = p.scene.Box("near wall", {0.55f + 1, 0.5225f, 0}, {2, 2, 1}, 10);
  EXPECT_TRUE(Physics::Raycast({0, 0.5225f, 0}, {1, 0, 0}, reach, 1u << 10));
  nearWall.GetTransform().SetPosition({0.56f + 1, 0.5225f, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0.5225f, 0}, {1, 0, 0}, reach, 1u << 10));
}

}  // namespace
}  // namespace engine
