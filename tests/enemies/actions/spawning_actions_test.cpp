// The enemy's spawners: new enemies, level objects and scene objects, once or on a beat.
#include <cmath>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "engine/core/routine/routine.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

/// A level object that counts its initialisations.
struct CountedDoodad final : Doodad {
  // Counts after the base has run, so inits reads 1 only when a spawner has started the copy
  // exactly once, whether it was pooled or freshly made.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override {
    Doodad::OnInit(parameters);
    ++inits;
  }
  // Answers yes so that the same prototype can serve both rounds of the level-object test, with
  // m_useObjectPool on and off.
  bool supportsPooling() override { return true; }
  int inits = 0;
};

// Counts before it first waits and never ends by itself. The int behind `frames` must therefore
// outlive the routine, which writes to it for as long as it is stepped.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame();
  }
}

class SpawningActionsTest : public test::EnemyActionTest {
protected:
  // Both templates are made asleep, switched off and only then woken, so neither is ever awake and
  // active itself. The room is made active, since a spawned enemy under it must be active in the
  // hierarchy.
  SpawningActionsTest() {
    m_engine.Service<engine::TypeRegistry>().AddComponent<CountedDoodad>("CountedDoodad");
    m_spark = &m_engine.CreateObjectAsleep("Spark");
    m_spark->SetActive(false);
    m_engine.WakeTree(*m_spark);
    engine::SceneObject& doodad = m_engine.CreateObjectAsleep("Crate");
    doodad.SetActive(false);
    m_doodad = &doodad.AddComponent<CountedDoodad>();
    m_engine.WakeTree(doodad);
    m_roomObject = &m_engine.CreateObject("Room");
  }

  /// The fixture enemy at (4, 4) under the room object, with the object variables "spark" (a plain
  /// template), "crate" (a level-object template), "frawg" (an enemy template), "room" and "point"
  /// (a child of the room at (8, 2), scaled by 2) filled in; it acts on Go.
  Npc& Spawner(const std::string& actions, const std::vector<std::string>& events = {}) {
    // "frawg" is declared here but not filled in: a test that spawns from it must call SetObject
    // itself before Go, as the circle test does.
    Options o;
    o.at = {4, 4};
    Npc& npc = ArmEnemy(actions, events, o, {"spark", "crate", "frawg", "room", "point"});
    npc.GetTransform().SetParent(&m_roomObject->GetTransform(), true);
    SetObject(npc, "spark", m_spark);
    SetObject(npc, "crate", &m_doodad->Object());
    SetObject(npc, "room", m_roomObject);
    engine::SceneObject& point = Point("Point", {8, 2}, m_roomObject);
    // The scale tells a local scale of 1 from a kept world scale: a copy that stayed at world size
    // 1 under this point would show a local scale of 0.5.
    point.GetTransform().SetLocalScale({2, 2, 2});
    SetObject(npc, "point", &point);
    // Overwritten on each call, so in a test that calls Spawner in a loop it is the latest enemy's
    // point.
    m_point = &point;
    return npc;
  }

  /// Children of `parent` named `name`, active or not.
  static std::vector<engine::SceneObject*> Named(engine::SceneObject& parent, const std::string& name) {
    // Looks at direct children only and keeps their order under the parent, which lets a test take
    // the last entry for the newest copy.
    std::vector<engine::SceneObject*> found;
    const engine::Transform& t = parent.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      if (t.Child(i).Object().Name() == name) found.push_back(&t.Child(i).Object());
    }
    return found;
  }

  engine::SceneObject* m_spark = nullptr;
  CountedDoodad* m_doodad = nullptr;
  engine::SceneObject* m_roomObject = nullptr;
  engine::SceneObject* m_point = nullptr;
};

// With a delay of 1 and an interval of 0.5 the copies are due at 1.0, 1.5 and 2.0 s. The waits end
// 0.05 s to either side of those times, so a frame's rounding cannot tip a count.
TEST_F(SpawningActionsTest, TheRepeatingSpawnerKeepsItsBeatOnGameTimeAndItsExitStopsOnlyItsOwnRoutine) {
  Npc& npc = Spawner(R"({"type": "NpcRepeatingSpawnSceneObjectAction", "fields": {"template": {"var": "spark"},
      "delay": 1, "interval": 0.5, "parentToNpc": true}})", {"leave"});
  int otherFrames = 0;
  // A second routine on the same enemy, to catch an exit that stops more than the spawner's own:
  // if leaving the state stopped them all, this count would freeze.
  npc.StartRoutine(CountFrames(&otherFrames), "Timer");
  Go(npc);
  const auto sparks = [&] { return Named(npc.Object(), "Spark(Clone)").size(); };
  WaitGame(0.95f);
  EXPECT_EQ(sparks(), 0u);
  WaitGame(0.1f);
  EXPECT_EQ(sparks(), 1u);   // at 1.0 s
  // A spawner that counted frames or unscaled time would add copies during these 60 paused frames.
  SetPaused(true);
  Step(60);
  SetPaused(false);
  EXPECT_EQ(sparks(), 1u);   // the pause stopped the clock
  WaitGame(0.5f);
  EXPECT_EQ(sparks(), 2u);   // at 1.5 s
  WaitGame(0.5f);
  EXPECT_EQ(sparks(), 3u);   // at 2.0 s
  // The template itself is inactive, so an active copy shows that the spawner switched it on. No
  // spawn point is given, and the copy stands where the enemy stands.
  const engine::SceneObject* first = Named(npc.Object(), "Spark(Clone)").front();
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform().Position(), (engine::Vec3{4, 4, 0}));

  MachineOf(npc).SendEvent("leave");
  Step();
  // Read after the step that handles "leave", so that only frames after the exit are counted.
  const int before = otherFrames;
  // A spawner still running would have added two more copies in this second, making five.
  WaitGame(1.0f);
  EXPECT_EQ(sparks(), 3u);
  EXPECT_GT(otherFrames, before + 50);   // the enemy's other routine still runs
}

// A zero interval must not turn into a copy per frame: 30 frames give one copy and one warning
// that names the field.
TEST_F(SpawningActionsTest, ARepeatingSpawnerWithoutAnIntervalWarnsAndSpawnsOnce) {
  engine::test::LogCapture log;
  Npc& npc = Spawner(R"({"type": "NpcRepeatingSpawnSceneObjectAction", "fields": {"template": {"var": "spark"},
      "interval": 0, "parentToNpc": true}})");
  Go(npc);
  Step(30);
  EXPECT_EQ(Named(npc.Object(), "Spark(Clone)").size(), 1u);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "NpcRepeatingSpawnSceneObjectAction.interval"), 1);
}

TEST_F(SpawningActionsTest, AnAttachedCopyIsMadeOnceAndAgainWhenTheFirstIsSwitchedOff) {
  Npc& npc = Spawner(R"({"type": "AttachTemplateAction", "fields": {"template": {"var": "spark"},
      "attachPoint": {"var": "point"}}})");
  Go(npc);
  // The second run finds the first copy still active under the point and adds none.
  Go(npc);
  std::vector<engine::SceneObject*> copies = Named(*m_point, "Spark(Clone)");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->GetTransform().LocalPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(copies[0]->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
  // Switched off but not destroyed, the old copy stays among the children, so the next run brings
  // the count to 2 and the new one is last.
  copies[0]->SetActive(false);
  Go(npc);
  copies = Named(*m_point, "Spark(Clone)");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(copies[1]->ActiveSelf());
}

// The circle is centred on the spawning enemy at (4, 4). With the radius not randomized only the
// angle varies, so each distance must be 3 to within rounding.
TEST_F(SpawningActionsTest, ASpawnedEnemyOnTheCircleStandsExactlyItsRadiusAwayAndStartsUnderItsOwnId) {
  Options prototype;
  prototype.name = "Frawg";
  prototype.asleep = true;
  Npc& frawg = MakeEnemy<Npc>(prototype);
  Npc& npc = Spawner(R"({"type": "NpcSpawnAction", "fields": {"npcTemplate": {"var": "frawg"},
      "parentTo": {"var": "room"}, "randomizePositionInCircle": true, "doNotRandomizeRadius": true, "radius": 3}})");
  SetObject(npc, "frawg", &frawg.Object());
  for (int i = 0; i < 4; ++i) Go(npc);
  std::vector<Npc*> spawned;
  const engine::Transform& room = m_roomObject->GetTransform();
  for (std::size_t i = 0; i < room.ChildCount(); ++i) {
    // The spawning enemy is a child of the room too and has to be left out; the point has no Npc
    // and drops out by itself.
    if (Npc* n = room.Child(i).Object().GetComponent<Npc>(); n != nullptr && n != &npc) spawned.push_back(n);
  }
  ASSERT_EQ(spawned.size(), 4u);
  for (Npc* s : spawned) {
    const engine::Vec3 p = s->GetTransform().Position();
    EXPECT_NEAR(std::hypot(p.x - 4.0f, p.y - 4.0f), 3.0f, 1e-4f);
    EXPECT_EQ(s->npcId(), "Frawg");
    // Unlike the copies of the other spawners here, a spawned enemy carries no "(Clone)" in its
    // name.
    EXPECT_EQ(s->Object().Name().find("(Clone)"), std::string::npos);
    EXPECT_TRUE(s->Object().IsActiveInHierarchy());
  }
  // Seeded draws land somewhere new each time.
  EXPECT_NE(spawned[0]->GetTransform().Position(), spawned[1]->GetTransform().Position());
}

// Both ways of getting the copy must give the same result: at the point's world position, local
// scale 1, initialised once. Each round builds its own enemy and point, so Named sees only that
// round's copy.
TEST_F(SpawningActionsTest, ALevelObjectComesFromThePoolOrAFreshCopyUnderTheSpawnPointAndStarts) {
  for (const bool pooled : {true, false}) {
    SCOPED_TRACE(pooled);
    Npc& npc = Spawner(std::string(R"({"type": "NpcSpawnDoodadAction", "fields": {"template": {"var": "crate"},
        "spawnPoint": {"var": "point"}, "m_useObjectPool": )") + (pooled ? "true" : "false") + "}}");
    Go(npc);
    const std::vector<engine::SceneObject*> made = Named(*m_point, "Crate(Clone)");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetTransform().Position(), (engine::Vec3{8, 2, 0}));
    EXPECT_EQ(made[0]->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(made[0]->GetComponent<CountedDoodad>()->inits, 1);
    engine::DestroyNow(made[0]);
    engine::Destroy(&npc.Object());
    Step();
  }
}

TEST_F(SpawningActionsTest, ASpawnerWithoutItsTemplateLogsTheFieldMakesNothingAndFinishes) {
  struct Case {
    const char* action;
    const char* where;
  };
  // A template fails either by being absent or by being the wrong kind: the spark is neither an
  // enemy nor a level object. The two cases with a usable template lack the point instead, and the
  // error must name that field.
  const Case cases[] = {
      {R"({"type": "NpcSpawnAction", "fields": {"npcTemplate": {"var": "spark"}}})", "/Run/NpcSpawnAction.npcTemplate"},
      {R"({"type": "NpcSpawnDoodadAction", "fields": {"template": {"var": "spark"}}})",
       "/Run/NpcSpawnDoodadAction.template"},
      {R"({"type": "SpawnDoodadAction", "fields": {"template": {"var": "crate"}}})", "/Run/SpawnDoodadAction.spawnPoint"},
      {R"({"type": "NpcSpawnSceneObjectAction"})", "/Run/NpcSpawnSceneObjectAction.template"},
      {R"({"type": "AttachTemplateAction", "fields": {"template": {"var": "spark"}}})",
       "/Run/AttachTemplateAction.attachPoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    engine::test::LogCapture log;
    Npc& npc = Spawner(c.action);
    // Taken after Spawner, which itself puts the enemy and its point under the room.
    const std::size_t before = m_roomObject->GetTransform().ChildCount();
    Go(npc);
    EXPECT_EQ(StateOf(npc), "FINISHED");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, c.where));
    EXPECT_EQ(m_roomObject->GetTransform().ChildCount(), before);
    engine::Destroy(&npc.Object());
    Step();
  }
}

}  // namespace
}  // namespace game
