/*
 * Tests what an enemy action inherits from its base: the gate that holds back its frame work
 * during a pause or while asleep off screen, and its senses for the hero, terrain edges and
 * facing. A two-state graph enters a probe action on START; the probe counts its updates and
 * publishes itself through a static pointer. Tests build an enemy on that graph, step once so the
 * probe is live, then change the pause, the view or the scene and question the probe.
 */
#include "enemies/core/npc_action.h"

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "engine/render/renderer.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

/// A gated enemy action that counts its frame work and lets the test ask what it senses.
class ProbeNpcAction final : public NpcAction {
public:
  void OnEnter() override { live() = this; }
  // Clears the pointer only while it still names this probe. If a newer enemy's probe has entered
  // in the meantime, the older one's exit must not wipe it.
  void OnExit() override {
    if (live() == this) live() = nullptr;
  }
  // Keeps the length of each step and not just a count, so a test can tell a step of zero from no
  // step at all.
  void OnFixedUpdate() override { fixedSteps.push_back(GameTime::fixedDeltaTime()); }
  void DoUpdate() override { ++updates; }
  // The static outlives a single test, which is why the fixture's constructor resets it to null.
  static ProbeNpcAction*& live() {
    static ProbeNpcAction* action = nullptr;
    return action;
  }
  int updates = 0;
  std::vector<float> fixedSteps;
};

class NpcActionTest : public test::EnemyTest {
protected:
  static constexpr const char* PROBE_GRAPH = R"({"start": "Init", "globals": {"START": "Run"},
      "states": [{"name": "Init"}, {"name": "Run", "actions": [{"type": "ProbeNpcAction"}]}]})";

  NpcActionTest() {
    // The registered name must match the "type" in PROBE_GRAPH, and both must be known before an
    // enemy is made on the graph.
    m_engine.Service<engine::TypeRegistry>().AddAction<ProbeNpcAction>("ProbeNpcAction");
    engine::fsm::FsmRuntime::Current().Library().AddText("probe", PROBE_GRAPH);
    ProbeNpcAction::live() = nullptr;
  }

  /// An enemy running the probe, one frame on; with `recordedArt` its art records what it is told.
  Npc& MakeProbed(Options o = {}, bool recordedArt = false) {
    o.graph = "probe";
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      if (!recordedArt) return;
      engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
      // This object only serves as the template for the enemy's art, so it is switched off in the
      // scene.
      art.SetActive(false);
      n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(art.AddComponent<test::RecordedOvAnim>());
    });
    Step();
    return npc;
  }
  // Needs an enemy whose machine has reached Run. With several enemies alive it gives the probe
  // that entered last.
  ProbeNpcAction& Probe() {
    EXPECT_NE(ProbeNpcAction::live(), nullptr);
    return *ProbeNpcAction::live();
  }
  // Valid only for enemies made with recordedArt set, as other art is not a RecordedOvAnim. The
  // list is returned by reference, so it also shows calls made later.
  static std::vector<std::string>& ArtCalls(Npc& npc) {
    return dynamic_cast<test::RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.calls;
  }
  static int Count(const std::vector<std::string>& calls, const std::string& call) {
    return int(std::count(calls.begin(), calls.end(), call));
  }
  engine::SceneObject& Box(const char* name, int layer, engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({size.x, size.y, 1});
    m_engine.WakeTree(o);
    return o;
  }
};

TEST_F(NpcActionTest, AGamePauseDisablesTheControllerFreezesTheArtAndSkipsTheFrameWork) {
  Npc& npc = MakeProbed({}, true);
  ProbeNpcAction& probe = Probe();
  const int before = probe.updates;
  BaseController* controller = npc.movementController()->controller();

  m_manager->Pause(true);
  // Drops the steps recorded before the pause, which would not be zero.
  probe.fixedSteps.clear();
  Step(3);
  EXPECT_EQ(probe.updates, before);
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(Count(ArtCalls(npc), "Pause(true)"), 1);   // written once, not every frame
  // The physics step still runs, with nothing to integrate.
  ASSERT_FALSE(probe.fixedSteps.empty());
  for (const float step : probe.fixedSteps) EXPECT_EQ(step, 0.0f);

  m_manager->Pause(false);
  Step(2);
  // Exactly two more updates: no frame is lost on resuming, and the paused frames are not made up.
  EXPECT_EQ(probe.updates, before + 2);
  EXPECT_TRUE(controller->enabled());
  EXPECT_EQ(Count(ArtCalls(npc), "Pause(false)"), 1);
}

TEST_F(NpcActionTest, WithoutAGameplayManagerTheEnemyRuns) {
  MakeProbed();
  engine::DestroyNow(&m_manager->Object());
  const int before = Probe().updates;
  Step(2);
  EXPECT_EQ(Probe().updates, before + 2);
}

TEST_F(NpcActionTest, AStunsPauseOfTheArtIsNotUndoneByTheGate) {
  Npc& npc = MakeProbed({}, true);
  npc.characterAnimation()->Pause(true);   // what a stun does on entering its state
  Step(3);
  // The game was never paused here, so a gate that wrote its own state every frame would have
  // resumed the art within these three frames.
  EXPECT_EQ(Count(ArtCalls(npc), "Pause(false)"), 0);
}

TEST_F(NpcActionTest, AnEnemyThatSleepsOffScreenWakesOnlyWhenItsArtOverlapsTheView) {
  Npc& npc = MakeProbed();
  auto& mover = static_cast<NpcCharacterControllerMovementController&>(*npc.movementController());
  mover.m_sleepWhenOffScreen = true;
  engine::SceneObject& art = npc.characterAnimation()->sceneObject();
  const engine::Renderer* renderer = art.GetComponentInChildren<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  const engine::Bounds drawn = renderer->bounds();

  struct Case {
    const char* what;
    float viewRightEdge;   // the view spans 10 units left of this x, over the art's height
    bool awake;
  };
  // If the art begins at x 2, a view ending at 2 only touches it and the enemy sleeps, one ending
  // at 2.01 wakes it, and one ending at -3 misses it.
  const Case cases[] = {{"view ends where the art begins", drawn.Min().x, false},
                        {"view overlaps the art", drawn.Min().x + 0.01f, true},
                        {"view far to the left", drawn.Min().x - 5.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The view reaches one unit beyond the art above and below, so only the horizontal edge
    // decides.
    m_camera->box.SetMinMax({c.viewRightEdge - 10.0f, drawn.Min().y - 1, 0}, {c.viewRightEdge, drawn.Max().y + 1, 0});
    EXPECT_EQ(Probe().isVisible(), c.awake);
    const int before = Probe().updates;
    Step();
    EXPECT_EQ(Probe().updates, before + (c.awake ? 1 : 0));
  }
}

TEST_F(NpcActionTest, SensingTheHero) {
  Quib& hero = Spawn(1, 0.0f);
  const engine::Vec3 h = hero.quibTransform().Position();
  Options o;
  o.at = {h.x, h.y + 3.0f};   // exactly above him
  MakeProbed(o);
  ProbeNpcAction& probe = Probe();
  // With no horizontal distance between them both tests hold, so each includes equality. The same
  // tie makes FaceQuib turn the enemy right, which is why it is first set to face left.
  EXPECT_TRUE(probe.quibIsRight());
  EXPECT_TRUE(probe.quibIsLeft());
  probe.SetFacingRight(false);
  probe.FaceQuib();
  EXPECT_TRUE(probe.facingRight());
}

TEST_F(NpcActionTest, LineOfSightAndDistanceToTheHero) {
  Quib& hero = Spawn(1, 0.0f);
  const engine::Vec3 h = hero.quibTransform().Position();
  Options o;
  o.at = {h.x + 5.0f, h.y};
  MakeProbed(o);
  ProbeNpcAction& probe = Probe();
  // A terrain box blocks the view, a box of another layer does not, and a box the ray starts inside is
  // skipped.
  EXPECT_TRUE(probe.WithinSquaredDistanceToPlayer(25.0f, true));
  // The enemy is 5 units away, so the squared distance is 25: a limit of 25 still includes it and
  // 24.9 does not. The second argument also demands a clear view, which is what fails at the same
  // limit once the wall stands.
  EXPECT_FALSE(probe.WithinSquaredDistanceToPlayer(24.9f, false));
  engine::SceneObject& other = Box("Glass", 17, {h.x + 2.5f, h.y}, {0.5f, 3});
  EXPECT_TRUE(probe.CanSeePlayer());
  engine::DestroyNow(&other);
  // Two units wide and centred on the enemy, so the ray starts inside it. It stays in place for
  // the wall checks below.
  Box("Around", 10, {h.x + 5.0f, h.y}, {2, 2});
  EXPECT_TRUE(probe.CanSeePlayer());
  Box("Wall", 10, {h.x + 2.5f, h.y}, {0.5f, 3});
  EXPECT_FALSE(probe.CanSeePlayer());
  EXPECT_FALSE(probe.WithinSquaredDistanceToPlayer(25.0f, true));
}

TEST_F(NpcActionTest, WithoutAHeroEveryHeroTestIsFalseAndFacingStays) {
  MakeProbed();
  ProbeNpcAction& probe = Probe();
  probe.SetFacingRight(false);
  probe.FaceQuib();
  EXPECT_FALSE(probe.facingRight());
  EXPECT_FALSE(probe.CanSeePlayer());
  // The limit is far beyond the size of the room, so distance cannot be the reason for the false.
  EXPECT_FALSE(probe.WithinSquaredDistanceToPlayer(1e6f, false));
  EXPECT_FALSE(probe.quibIsRight());
  EXPECT_FALSE(probe.quibIsLeft());
  EXPECT_FALSE(probe.facingQuib());
}

TEST_F(NpcActionTest, TerrainEdgeAtTheFloorsEnds) {
  // The room floor spans x -10 .. 10 with its top at 0; the enemy's box is 1 wide.
  struct Case {
    float x;
    bool facingRight;
    bool edge;
  };
  // At x 9.8 the box reaches from 9.3 to 10.3: its right side is past the floor's end at 10 while
  // its left side is still over the floor. The other two cases mirror this.
  const Case cases[] = {{9.8f, true, true}, {9.8f, false, false}, {-9.8f, false, true}, {-9.8f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << (c.facingRight ? " facing right" : " facing left"));
    Options o;
    o.at = {c.x, 0.5f};
    MakeProbed(o);
    Step(3);
    // Enemies of earlier cases are still in the scene, but the newest probe has taken over the
    // live pointer, so this turns the right one.
    Probe().SetFacingRight(c.facingRight);
    EXPECT_EQ(Probe().OnTerrainEdge(), c.edge);
  }
}

TEST_F(NpcActionTest, FacingTheRoomCentreHoldsThroughTheAnimationsOwnFacing) {
  // The room's centre is at x 0.
  for (const float x : {-4.0f, 4.0f}) {
    SCOPED_TRACE(x);
    Options o;
    o.at = {x, 1};
    Npc& npc = MakeProbed(o);
    Probe().SetFacingRight(x > 0);   // facing away from the centre
    Probe().FaceRoomCenter();
    engine::Transform& art = npc.characterAnimation()->transform();
    for (int frame = 0; frame < 2; ++frame) {
      Step();
      // The world scale includes every parent's flip, so it shows the side the art really faces:
      // positive for the enemy at -4, negative for the one at 4. A second frame is checked in case
      // the animation's own facing is applied again later.
      const float worldX = art.LossyScale().x;
      EXPECT_EQ(worldX > 0, x < 0) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace game
