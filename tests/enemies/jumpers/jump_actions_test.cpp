// The hopping enemies over their shipped graphs: the take-off numbers, how the slime's and the small
// frawg's cycles differ, the jumping enemy's landing at its take-off height, and the slime's harmful body.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "core/doodads/doodad_parameter_components.h"
#include "enemies/jumpers/jumping_npc.h"
#include "engine/physics/physics.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class JumpActionsTest : public test::EnemyActionTest {
protected:
  JumpActionsTest() {
    const std::string data = QUIB_CONTENT_DIR_DEFAULT;
    for (const char* graph : {"enemy_slime_blobble", "enemy_small_frawg", "enemy_jumper"})
      engine::fsm::FsmRuntime::Current().Library().AddText(graph, test::ReadFile(data + "/graphs/" + graph + ".json"));
  }
  ~JumpActionsTest() override { engine::Physics::SetGravity(m_gravity); }

  /// The fixture enemy on the floor at x running the shipped graph `graph`; "Frawg" has 2 health.
  template <class T = Npc>
  T& Hopper(const char* graph, float x, const std::function<void(Npc&)>& beforeWake = {},
            const std::vector<DoodadParameters*>* parameters = nullptr, float y = 0.55f) {
    Options o;
    o.name = "Frawg";
    o.at = {x, y};
    o.graph = graph;
    T& npc = MakeEnemy<T>(o, parameters, [&](T& n) {
      if (beforeWake) beforeWake(n);
    });
    Step();
    return npc;
  }

  static engine::Vec2 Vector(Npc& npc, const char* name) { return MachineOf(npc).FindVariable(name)->Get<engine::Vec2>(); }
  bool StepUntilState(Npc& npc, const char* state, int frames = 300) {
    return StepUntil([&] { return StateOf(npc) == state; }, frames);
  }

  const engine::Vec3 m_gravity = engine::Physics::Gravity();
};

TEST_F(JumpActionsTest, TheTakeOffVelocityCoversTheDistanceInOneWholeHop) {
  const float g = std::fabs(engine::Physics::Gravity().y);
  struct Case {
    float height;
    float distance;
    engine::Vec2 expected;
    bool warns;
  };
  const float v6 = std::sqrt(12.0f * g);
  const Case cases[] = {
      {6, 0, {0, v6}, false},                          // a vertical hop
      {6, 4, {4.0f / (2.0f * v6 / g), v6}, false},     // 4 units in the time up and back down
      {0, 4, {0, 0}, true},                            // no height: in place, and said so
      {-1, 4, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", distance " << c.distance);
    engine::test::LogCapture log;
    auto& height = engine::SceneObject::Create("Placement").AddComponent<JumpHeightParameter>();
    height.m_jumpHeight = c.height;
    auto& distance = height.Object().AddComponent<HorizontalDistanceParameter>();
    distance.m_distance = c.distance;
    const std::vector<DoodadParameters*> parameters{&height, &distance};
    JumpingNpc& jumper = Hopper<JumpingNpc>("enemy_jumper", 0, {}, &parameters);
    const engine::Vec2 v = Vector(jumper, "initialJumpVelocity");
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "Frawg has a jump height of"), c.warns ? 1 : 0);
    engine::Destroy(&jumper.Object());
    engine::Destroy(&height.Object());
    Step();
  }
}

TEST_F(JumpActionsTest, TheSlimeAndTheSmallFrawgDifferWhereTheirCyclesDo) {
  // Each row watches one thing in a fresh enemy of each family; the two expectations differ.
  struct Case {
    const char* name;
    std::function<bool(const char* graph)> observe;
    bool slime;
    bool frawg;
  };
  const Case cases[] = {
      {"sideways gravity bends the flight",
       [this](const char* graph) {
         engine::Physics::SetGravity({3, m_gravity.y, 0});
         Npc& npc = Hopper(graph, 0);
         EXPECT_TRUE(StepUntilState(npc, "Jump"));
         const float first = VelocityOf(npc).x;
         Step(5);
         engine::Physics::SetGravity(m_gravity);
         return std::fabs(VelocityOf(npc).x - first) > 0.1f;
       },
       false, true},
      {"a hop facing left goes left",
       [this](const char* graph) {
         Npc& npc = Hopper(graph, 0, [](Npc& n) { n.GetTransform().SetRight({-1, 0, 0}); });
         // The slime's shipped hop is vertical; give both the same sideways reach.
         MachineOf(npc).FindVariable("initialJumpVelocity")->Set(engine::Vec2{2, 6});
         EXPECT_TRUE(StepUntilState(npc, "Jump"));
         Step(2);
         return VelocityOf(npc).x < 0.0f;
       },
       false, true},
      {"a wall at its front turns it while it waits",
       [this](const char* graph) {
         Box("wall", {1.0f, 2, 0}, {1, 4, 1}, 10);   // its face at x 0.5, touching the enemy's right side
         Npc& npc = Hopper(graph, 0);
         Step(3);
         return StateOf(npc) == "Idle" && npc.GetTransform().Right().x < 0.0f;
       },
       false, true},
      {"no ground under it while it waits sends it falling",
       [this](const char* graph) {
         Npc& npc = Hopper(graph, 14, {}, nullptr, 4.0f);   // past the floor's end, in the air
         Step(3);
         return StateOf(npc) == "Fall";
       },
       false, true},
      {"a hop with almost no climb rises for a second frame",
       [this](const char* graph) {
         Npc& npc = Hopper(graph, 0);
         // Less climb than one frame of gravity takes away.
         MachineOf(npc).FindVariable("initialJumpVelocity")->Set(engine::Vec2{0, 0.1f});
         EXPECT_TRUE(StepUntilState(npc, "Jump"));
         int frames = 1;
         while (StateOf(npc) == "Jump" && frames < 10) {
           Step();
           ++frames;
         }
         return frames > 2;
       },
       true, false},
      {"the ground gone while it lands sends it falling",
       [this](const char* graph) {
         Npc& npc = Hopper(graph, 0);
         EXPECT_TRUE(StepUntilState(npc, "Land"));
         npc.GetTransform().SetPosition({14, At(npc).y, 0});   // past the floor's end
         Step(2);
         return StateOf(npc) == "Fall";
       },
       false, true},
      {"its death takes the slime puddle away",
       [this](const char* graph) {
         Npc& npc = Hopper(graph, 0, [this](Npc& n) { Point("SlimePuddle", {0, 0.1f}, &n.Object()); });
         npc.StartDeath(false);
         Step(3);
         return m_engine.Scenes().FindObject("SlimePuddle") == nullptr;
       },
       true, false},
  };
  for (const Case& c : cases) {
    for (const bool slime : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (slime ? ", slime" : ", frawg"));
      const bool seen = c.observe(slime ? "enemy_slime_blobble" : "enemy_small_frawg");
      EXPECT_EQ(seen, slime ? c.slime : c.frawg);
      for (const char* name : {"Frawg", "wall"})
        if (engine::SceneObject* o = m_engine.Scenes().FindObject(name)) engine::Destroy(o);
      Step();
    }
  }
}

TEST_F(JumpActionsTest, AJumpingEnemyFallingPastItsTakeOffHeightLandsExactlyThere) {
  // In the air with nothing below, as a fireball over lava is: the fall ends at the height it began.
  auto& height = engine::SceneObject::Create("Placement").AddComponent<JumpHeightParameter>();
  height.m_jumpHeight = 2;
  auto& delay = height.Object().AddComponent<DelayParameter>();
  delay.m_delayTimeInSeconds = 0.2f;
  const std::vector<DoodadParameters*> parameters{&height, &delay};
  JumpingNpc& jumper = Hopper<JumpingNpc>("enemy_jumper", 14, {}, &parameters, 6.0f);
  EXPECT_FLOAT_EQ(jumper.originalY, 6.0f);
  ASSERT_TRUE(StepUntilState(jumper, "Jump"));
  ASSERT_TRUE(StepUntil([&] { return At(jumper).y > 7.0f; }, 120));   // it rose
  ASSERT_TRUE(StepUntilState(jumper, "Land"));
  EXPECT_FLOAT_EQ(At(jumper).y, 6.0f);
  EXPECT_FLOAT_EQ(VelocityOf(jumper).y, 0.0f);
  ASSERT_TRUE(StepUntilState(jumper, "Jump"));   // and hops again from there
}

TEST_F(JumpActionsTest, TheSlimeBodyHurtsThroughOneDetectorHoweverOftenItIsInitialised) {
  engine::SceneObject* body = nullptr;
  Npc& slime = Hopper("enemy_slime_blobble", 0, [&](Npc& n) {
    body = &Point("slimeBody", {0, 0.5f}, &n.animationController()->Object());
    body->AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  });
  ASSERT_NE(body->GetComponent<AnimationHitDetector>(), nullptr);
  EXPECT_EQ(body->Layer(), 21);
  // The init state entered again without a death between.
  MachineOf(slime).SendEvent("START");
  Step(2);
  EXPECT_EQ(body->GetComponents<AnimationHitDetector>().size(), 1u);
  // Death takes the body's detector away.
  slime.StartDeath(false);
  Step(3);
  EXPECT_EQ(body->GetComponent<AnimationHitDetector>(), nullptr);
}

}  // namespace
}  // namespace game
