// The Stekelon's pacing and throwing: its random legs, the frame its throw time runs out in, its throw
// range, and what a throw leaves behind.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/projectiles/projectile.h"
#include "core/projectiles/projectile_generator.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/util/random.h"
#include "engine/physics/rigidbody.h"
#include "framework/utils/ov_utils.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

constexpr const char* WALK = R"({"type": "StekelonWalkAction", "fields": {"m_forwardsWalkClipName": "walkForward",
    "m_backwardsWalkClipName": "walkBackward"}})";
constexpr const char* ATTACK = R"({"type": "StekelonAttackAction", "fields": {"m_attackAnimationName": "attack"}})";

class StekelonActionsTest : public test::EnemyActionTest {
protected:
  StekelonActionsTest() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Rock");
    o.SetActive(false);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    m_rock = &o.AddComponent<Projectile>();
    m_engine.WakeTree(o);
    // Its throwing arm: a looping "attack" clip whose trigger "attack" comes 0.1 s into every 0.2 s, after
    // a trigger of another tag.
    m_skeleton = engine::bone::ParseSkeleton(R"({"bones": [{"name": "arm", "length": 1}],
        "clips": [{"name": "attack", "length": 0.2, "loop": true,
                   "triggers": [{"time": 0.02, "tag": "step"}, {"time": 0.1, "tag": "attack"}]}],
        "defaultClip": "attack"})",
                                             "arm.json");
  }

  /// "Run" holds `actions` (on "go"); "leave" leaves it for an empty state.
  std::string Graph(const std::string& actions, float throwInterval, bool shield) {
    const std::string name = "stekelon " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Init",
        "variables": {"throwInterval": {"type": "float", "value": )" + std::to_string(throwInterval) + R"(},
                      "throwSpeed": {"type": "float", "value": 6},
                      "hasShield": {"type": "bool", "value": )" + (shield ? "true" : "false") + R"(}},
        "globals": {"START": "Idle", "go": "Run", "leave": "Left", "death": "Dead"},
        "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "Left"}, {"name": "Dead", "ignoreGlobals": true},
                   {"name": "Run", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}},
                   {"name": "FINISHED"}]})");
    return name;
  }

  /// A Stekelon at `at` under the object "Room", with recorded art, the throwing arm and a thrower of rocks.
  Npc& Stekelon(const std::string& actions, engine::Vec2 at, float throwInterval = 100, bool shield = false) {
    if (m_roomObject == nullptr) m_roomObject = &m_engine.CreateObject("Room");
    Options o;
    o.at = at;
    o.graph = Graph(actions, throwInterval, shield);
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
      art.SetActive(false);
      auto& recorded = art.AddComponent<test::RecordedOvAnim>();
      recorded.m_clips = {"walkForward", "walkBackward", "walkForwardShield", "walkBackwardShield", "attack"};
      n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(&recorded);
      m_engine.CreateObjectAsleep("Arm", &n.Object()).AddComponent<engine::bone::BoneRig>().SetSkeletonData(m_skeleton);
      n.movementController()->Object().AddComponent<ProjectileGenerator>().projectileTemplate =
          engine::Ref<Projectile>(m_rock);
      n.GetTransform().SetParent(&m_roomObject->GetTransform(), true);
    });
    Step();
    return npc;
  }

  /// The names of the room's children.
  std::vector<std::string> RoomChildren() {
    std::vector<std::string> names;
    const engine::Transform& room = m_roomObject->GetTransform();
    for (std::size_t i = 0; i < room.ChildCount(); ++i) names.push_back(room.Child(i).Object().Name());
    return names;
  }
  static std::vector<Projectile*> Rocks() {
    std::vector<Projectile*> live;
    for (Projectile* p : OvUtils::FindObjectsOfType<Projectile>()) {
      if (p->Object().IsActiveInHierarchy() && p->Object().Name() != "Rock") live.push_back(p);
    }
    return live;
  }
  static std::vector<std::string>& ArtCalls(Npc& npc) {
    return dynamic_cast<test::RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.calls;
  }

  Projectile* m_rock = nullptr;
  engine::SceneObject* m_roomObject = nullptr;
  std::shared_ptr<const engine::bone::SkeletonData> m_skeleton;
};

TEST_F(StekelonActionsTest, ItPacesInLegsOfOneToThreeUnitsAndHalfASecondToFourSeconds) {
  m_engine.Service<engine::Random>().SetSeed(7);
  MakeHeroAt({-8, 1});
  Npc& npc = Stekelon(WALK, {0, 0.5225f});   // on the floor, so only its legs turn it
  Go(npc);
  // Each turn ends a leg; the legs are read off where and when the velocity changes sign.
  std::vector<float> lengths, times;
  float legStart = At(npc).x, legTime = 0.0f, side = VelocityOf(npc).x;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Step();
    legTime += float(engine::test::FRAME);
    const float v = VelocityOf(npc).x;
    if (v * side >= 0.0f) continue;
    lengths.push_back(std::fabs(At(npc).x - legStart));
    times.push_back(legTime);
    legStart = At(npc).x;
    legTime = 0.0f;
    side = v;
  }
  ASSERT_GE(lengths.size(), 8u);
  const float speed = 2.5f, slack = speed * float(engine::test::FRAME) * 2.0f;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(lengths[i], 3.0f + slack);
    EXPECT_LE(times[i], 4.0f + 2.0f * float(engine::test::FRAME));
    // A leg ends at its length or its time, whichever comes first, so it is never shorter than both minima.
    EXPECT_GE(times[i], std::min(0.5f, 1.0f / speed) - 2.0f * float(engine::test::FRAME));
  }
  EXPECT_GT(*std::max_element(lengths.begin(), lengths.end()) - *std::min_element(lengths.begin(), lengths.end()), 0.3f);
  EXPECT_EQ(StateOf(npc), "Run");
}

TEST_F(StekelonActionsTest, AThrowTimeRunningOutAsALegEndsStillTurnsInThatFrame) {
  struct Case {
    bool shield;
    const char* toward;
    const char* away;
  };
  const Case cases[] = {{false, "Play(walkForward)", "Play(walkBackward)"},
                        {true, "Play(walkForwardShield)", "Play(walkBackwardShield)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shield);
    test::HeroAtPoint& hero = MakeHeroAt({-8, 1});
    // In the air there is no ground under either edge, so every frame ends a leg; no time between throws.
    Npc& npc = Stekelon(WALK, {0, 6}, 0.0f, c.shield);
    Go(npc);
    EXPECT_EQ(StateOf(npc), "FINISHED");
    const std::vector<std::string>& calls = ArtCalls(npc);
    const auto first = std::find_if(calls.begin(), calls.end(), [](const std::string& s) { return s.starts_with("Play(walk"); });
    ASSERT_NE(first, calls.end());
    ASSERT_EQ(std::distance(first, calls.end()), 3);
    // It turned: the clip went from one way to the other, and the velocity follows the new side.
    const bool wasToward = *first == c.toward;
    EXPECT_EQ(*first, wasToward ? c.toward : c.away);
    EXPECT_EQ(*(first + 1), "Stop()");
    EXPECT_EQ(*(first + 2), wasToward ? c.away : c.toward);
    EXPECT_FLOAT_EQ(VelocityOf(npc).x, wasToward ? 2.5f : -2.5f);
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(StekelonActionsTest, ItThrowsOnItsAttackTriggerAtSevenUnitsAndNotBeyond) {
  struct Case {
    float distance;
    bool throws;
  };
  for (const Case& c : {Case{3, true}, Case{7, true}, Case{7.01f, false}}) {
    SCOPED_TRACE(c.distance);
    test::HeroAtPoint& hero = MakeHeroAt({4 + c.distance, 1});
    Npc& npc = Stekelon(ATTACK, {4, 1});
    Go(npc);
    if (!c.throws) {
      EXPECT_EQ(StateOf(npc), "FINISHED");   // at once
    } else {
      EXPECT_EQ(StateOf(npc), "Run");
      EXPECT_TRUE(StepUntil([&] { return StateOf(npc) == "FINISHED"; }, 30));
    }
    const std::vector<Projectile*> rocks = Rocks();
    ASSERT_EQ(rocks.size(), c.throws ? 1u : 0u);
    if (c.throws) {
      // Thrown from the enemy at the hero at the graph's speed, and left beside the enemy.
      EXPECT_EQ(rocks[0]->GetTransform().Parent(), &m_roomObject->GetTransform());
      EXPECT_NEAR(rocks[0]->velocity().x, 6.0f, 1e-4f);
      EXPECT_NEAR(rocks[0]->velocity().y, 0.0f, 1e-4f);
    }
    for (Projectile* r : rocks) engine::Destroy(&r->Object());
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(StekelonActionsTest, AHundredThrowsLeaveNoThrowPointBehind) {
  MakeHeroAt({8, 1});
  Npc& npc = Stekelon(ATTACK, {4, 1});
  for (int i = 0; i < 100; ++i) {
    Go(npc);
    ASSERT_TRUE(StepUntil([&] { return StateOf(npc) == "FINISHED"; }, 30)) << i;
    for (Projectile* r : Rocks()) engine::Destroy(&r->Object());
  }
  Step();
  EXPECT_EQ(RoomChildren(), (std::vector<std::string>{npc.Object().Name()}));
}

TEST_F(StekelonActionsTest, AnAttackLeftBeforeItsTriggerThrowsNothingLater) {
  MakeHeroAt({8, 1});
  Npc& npc = Stekelon(ATTACK, {4, 1});
  Go(npc);
  MachineOf(npc).SendEvent("leave");
  Step();
  ASSERT_EQ(StateOf(npc), "Left");
  Wait(1.0f);
  EXPECT_TRUE(Rocks().empty());
  EXPECT_EQ(StateOf(npc), "Left");
}

}  // namespace
}  // namespace game
