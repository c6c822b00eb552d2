// An enemy living through its graph: started, hit, dying through its clip and back again, and the
// contract its graphs are held to by the lint.
#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "engine/fsm/graph_loader.h"
#include "engine/fsm/validate_graph.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

// "Idle" re-enters itself every second, and a hit returns there when its clip ends. "Death"
// ignores the globals, so a further "getHit" or "death" cannot pull the machine out of it or start
// it again. "requires" lists the events the graph must handle, which is what the lint test relies
// on.
constexpr const char* LIFE_GRAPH = R"({"start": "Start",
    "requires": {"events": ["START", "death"]},
    "globals": {"getHit": "Hit", "death": "Death"},
    "states": [
      {"name": "Start", "on": {"START": "Idle"}},
      {"name": "Idle", "actions": [{"type": "NpcWaitAction", "fields": {"m_waitSeconds": 1}}],
       "on": {"FINISHED": "Idle"}},
      {"name": "Hit", "actions": [{"type": "PlayEntireCharacterAnimation", "fields": {"m_clipNames": ["getHit"]}}],
       "on": {"FINISHED": "Idle"}},
      {"name": "Death", "ignoreGlobals": true,
       "actions": [{"type": "NpcDeathAction", "fields": {"m_deathAnimClipName": "die"}}]}]})";

// The tests drive enemies by damage and events, then compare the active state, the dead flag and
// the game time passed. The shared life graph is registered before each test; DeathGraph makes
// smaller ones that differ in the clip and the exits of their death state.
class NpcLifeTest : public test::EnemyTest {
protected:
  NpcLifeTest() { engine::fsm::FsmRuntime::Current().Library().AddText("enemy life", LIFE_GRAPH); }

  static engine::Fsm& MachineOf(Npc& npc) { return *npc.movementController()->movementFsm(); }
  /// The graph with its death state reached by `shape` ("" for none, or the state's "on" block).
  static std::string DeathGraph(const std::string& clip, const std::string& on) {
    // An empty clip name leaves the field out altogether, which is the case of a death without a
    // clip.
    std::string deathFields = clip.empty() ? "{}" : R"({"m_deathAnimClipName": ")" + clip + R"("})";
    return R"({"start": "Start", "globals": {"death": "Death"},
        "states": [{"name": "Start", "on": {"START": "Idle"}}, {"name": "Idle"}, {"name": "After"},
                   {"name": "Death", "ignoreGlobals": true, )" +
           (on.empty() ? std::string() : R"("on": )" + on + ", ") +
           R"("actions": [{"type": "NpcDeathAction", "fields": )" + deathFields + "}]}]}";
  }
};

TEST_F(NpcLifeTest, TheFixtureEnemyStartsIsHitDiesOnceAndComesBack) {
  Options o;
  o.graph = "enemy life";
  o.alwaysRespawn = true;
  Npc& npc = MakeEnemy(o);
  Step();
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Idle");

  npc.TakeDamage(engine::Vec2{0, 1}, 1);
  Step();
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Hit");
  const float hitLength = npc.characterAnimation()->GetLength("getHit");
  ASSERT_GT(hitLength, 0.0f);
  // The limit is the clip's length in frames at 60 a second, with ten to spare.
  EXPECT_TRUE(StepUntil([&] { return MachineOf(npc).ActiveStateName() == "Idle"; }, int(hitLength * 60) + 10));

  // One point was lost before, so these 2 finish the enemy, where the single point above only hurt
  // it.
  npc.TakeDamage(engine::Vec2{0, 1}, 2);
  Step();
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Death");
  // A death lasts as long as its clip but at least 0.35 seconds, so a shorter clip does not
  // shorten it further.
  const float dieLength = std::max(npc.characterAnimation()->GetLength("die"), 0.35f);
  const float killedAt = GameTime::gameTime();
  ASSERT_TRUE(StepUntil([&] { return npc.completelyDead(); }, int(dieLength * 60) + 10));
  EXPECT_NEAR(GameTime::gameTime() - killedAt, dieLength, 2.0f / 60);
  // Half a second more, in which a second completion would play the effect again.
  Step(30);
  EXPECT_EQ(DeathEffectPlays(npc), 1);

  // Long enough for the enemy to respawn, after which its machine must have started over and
  // reached "Idle".
  WaitGame(3.6f);
  EXPECT_FALSE(npc.completelyDead());
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Idle");
}

TEST_F(NpcLifeTest, DeathCompletesOnceAfterItsClipOrWhenItsStateIsLeft) {
  struct Case {
    const char* what;
    std::string clip;
    float clipLength;
    std::string on;
    float completesAfter;   // seconds of game time after the kill
    bool needsLeaving;
  };
  // The expected time is the longer of the clip and 0.35 seconds: 1.2 stays 1.2, while 0.2 and no
  // clip both give 0.35. The last row has an exit but none on FINISHED, so its death completes
  // only when the state is left.
  const Case cases[] = {{"no clip", "", 0, "", 0.35f, false},
                        {"a long clip", "die", 1.2f, "", 1.2f, false},
                        {"a short clip", "die", 0.2f, "", 0.35f, false},
                        {"a state that finishes on", "die", 1.2f, R"({"FINISHED": "After"})", 1.2f, false},
                        {"a state that waits for an event", "die", 1.2f, R"({"leave": "After"})", 1.2f, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string graph = "death " + std::to_string(n++);
    engine::fsm::FsmRuntime::Current().Library().AddText(graph, DeathGraph(c.clip, c.on));
    Options o;
    o.graph = graph;
    o.alwaysRespawn = true;   // kept after its death, so its death effect can be counted
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
      art.SetActive(false);
      n.animationController()->m_characterAnimationTemplate =
          engine::Ref<OvAnim>(art.AddComponent<test::RecordedOvAnim>());
    });
    // The recorded art plays no real clip, so its length is set by hand, before the first step and
    // well before the death state can ask for it.
    dynamic_cast<test::RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.lengths["die"] = c.clipLength;
    Step();
    npc.TakeDamage(engine::Vec2{0, 1}, 3);
    Step();
    ASSERT_EQ(MachineOf(npc).ActiveStateName(), "Death");
    const float killedAt = GameTime::gameTime();
    if (c.needsLeaving) {
      // 1.2 + 0.5 = 1.7 seconds, well past the clip, and the enemy must still not count as dead.
      WaitGame(c.completesAfter + 0.5f);
      EXPECT_FALSE(npc.completelyDead());
      MachineOf(npc).SendEvent("leave");
      Step();
      EXPECT_TRUE(npc.completelyDead());
    } else {
      ASSERT_TRUE(StepUntil([&] { return npc.completelyDead(); }, 200));
      EXPECT_NEAR(GameTime::gameTime() - killedAt, c.completesAfter, 2.0f / 60);
    }
    // Waits on after the death, so that an effect played a second time would be counted.
    Step(30);
    EXPECT_EQ(DeathEffectPlays(npc), 1);
  }
}

TEST_F(NpcLifeTest, APooledEnemyGoesBackToItsPoolOnceWhateverTheShapeOfItsDeathState) {
  struct Case {
    const char* what;
    std::string on;
  };
  const Case cases[] = {{"a final state", ""}, {"a state that finishes on", R"({"FINISHED": "After"})"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string graph = "pooled death " + std::to_string(n++);
    engine::fsm::FsmRuntime::Current().Library().AddText(graph, DeathGraph("", c.on));
    Options o;
    o.graph = graph;
    o.pooling = true;
    // The prototype sleeps and is only copied from; the enemy under test is the one FromPool hands
    // out.
    o.asleep = true;
    Npc& prototype = MakeEnemy(o);
    Npc& npc = FromPool(prototype, {4, 1});
    Step();
    engine::test::LogCapture log;
    npc.TakeDamage(engine::Vec2{0, 1}, 3);
    // One second at 60 frames, beyond the 0.35 a death without a clip takes.
    Step(60);
    EXPECT_TRUE(TemplatePool::IsInPool(&npc));
    int removals = 0;
    // The comparison adds 1 for a matching line and 0 for others. A single line shows that the end
    // of the death and the exit from its state did not both remove the enemy.
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) removals += line == "Enemy removed: Bombee";
    EXPECT_EQ(removals, 1);
  }
}

TEST_F(NpcLifeTest, TheLintHoldsAnEnemyGraphToItsContract) {
  engine::fsm::GraphLibrary& graphs = engine::fsm::FsmRuntime::Current().Library();
  // The unchanged graph must give no problems, so the one found below comes from the edit.
  EXPECT_TRUE(engine::fsm::ValidateGraph(graphs, "enemy life").empty());

  std::string forgetful = LIFE_GRAPH;
  // Takes out the global together with its leading comma, which keeps the JSON valid. "death"
  // stays under "requires", so the graph now asks for an event it no longer handles.
  forgetful.replace(forgetful.find(R"(, "death": "Death")"), std::string(R"(, "death": "Death")").size(), "");
  graphs.AddText("enemy without death", forgetful);
  const auto problems = engine::fsm::ValidateGraph(graphs, "enemy without death");
  std::string text;
  for (const auto& p : problems) text += engine::fsm::FormatProblem(p) + "\n";
  EXPECT_NE(text.find("death"), std::string::npos) << text;
}

}  // namespace
}  // namespace game
