// The Olmuck: its turns at the hero in its way, the riding hero it carries and tells its graph about,
// its fall off a ledge and down a slope, and the early-step subscription it drops with its machine.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "enemies/olmuck/olmuck_actions.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "framework/services/service_locator.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/push_block.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

constexpr double STEP = 0.02;   // one engine frame holding exactly one physics step
constexpr int PLATFORM_LAYER = 16;
// The enemies' blocking layers less the platform layer its back is on.
constexpr std::uint32_t OLMUCK_MASK = NpcAction::_defaultNpcLayerMask & ~(1u << PLATFORM_LAYER);

class OlmuckActionsTest : public test::EnemyActionTest {
protected:
  OlmuckActionsTest() {
    m_engine.SetExecutionOrder(typeid(EarlyFixedUpdateRunner), EarlyFixedUpdateRunner::EXECUTION_ORDER);
    m_engine.SetExecutionOrder(typeid(LateFixedUpdateRunner), LateFixedUpdateRunner::EXECUTION_ORDER);
    engine::SceneObject& o = m_engine.CreateObject("FixedUpdate");
    o.AddComponent<EarlyFixedUpdateRunner>();
    o.AddComponent<LateFixedUpdateRunner>();
    m_service = &o.AddComponent<FixedUpdateService>();
    ServiceLocator::Get()->RegisterService<FixedUpdateService>(o.AddComponent<FixedUpdateServiceRegistration>());
  }

  /// A graph whose states "On" and "Off" both run `check` and are entered by `on` and `off`, each entry
  /// noted in the journal, so an event sent every frame shows once a frame.
  std::string CheckGraph(const std::string& check, const char* on, const char* off) {
    const std::string state = R"(", "actions": [{"type": ")" + check + R"("}, {"type": "EnemyTestRecordAction",
        "fields": {"m_event": ")";
    const std::string name = "olmuck check " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, std::string(R"({"start": "Init", "globals": {"START": "Off", ")") + on + R"(": "On", ")" + off +
                  R"(": "Off", "death": "Dead"}, "states": [{"name": "Init"}, {"name": "Dead", "ignoreGlobals": true},
        {"name": "On)" + state + on + R"("}}]}, {"name": "Off)" + state + off + R"("}}]}]})");
    return name;
  }

  /// The fixture enemy (1 × 1, on the floor at x) with the Olmuck's back: a platform on its top.
  Npc& Olmuck(float x, const std::string& graph, const char* kind = "Frawg", float y = 0.525f) {
    Options o;
    o.name = kind;
    o.at = {x, y};
    o.graph = graph;
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      engine::SceneObject& back = m_engine.CreateObjectAsleep("Back", &n.Object());
      back.SetLayer(PLATFORM_LAYER);
      back.GetTransform().SetLocalPosition({0, 0.4f, 0});
      back.AddComponent<engine::BoxCollider>().SetSize({1, 0.2f, 1});
      back.AddComponent<MovingPlatform>();
    });
    // Its own back is not in its way: the controller's probes would meet it at its front edge.
    npc.Object().GetComponent<RigidbodySkinnedBoxController>()->SetCollisionLayerMask(int(OLMUCK_MASK));
    Step(1, STEP);
    return npc;
  }
  /// A stand-in for the hero's controller: his component on a box on his controller layer at (x, y).
  engine::SceneObject& HeroBody(float x, float y = 0.5f, engine::Vec3 size = {1, 1, 1}) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("HeroBody");
    o.SetLayer(OlmuckWalkAction::QUIB_CONTROLLER_LAYER);
    o.GetTransform().SetPosition({x, y, 0});
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    o.AddComponent<test::HeroAtPoint>();
    m_engine.WakeTree(o);
    return o;
  }
  static MovingPlatform& PlatformOf(Npc& npc) { return *npc.Object().GetComponentInChildren<MovingPlatform>(); }
  /// The journal entries equal to `event`.
  static int Count(const std::string& event) {
    int n = 0;
    for (const std::string& e : test::MachineJournal()) n += e == event;
    return n;
  }

  /// The shipped Olmuck at (x, y), initialised as a placement initialises it: every level object on its
  /// root, its grabbable block included.
  Npc& ShippedOlmuck(float x, float y) {
    const std::string data = QUIB_CONTENT_DIR_DEFAULT;
    m_stats->m_defaultNpcStats = Table(test::ReadFile(data + "/resources/tables/npc_stats.json"),
                                       "resources/tables/npc_stats.json");
    engine::fsm::FsmRuntime::Current().Library().AddText("enemy_olmuck",
                                                        test::ReadFile(data + "/graphs/enemy_olmuck.json"));
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/Olmuck.json");
    EXPECT_TRUE(asset);
    engine::SceneObject* copy = engine::Instantiate(asset, {x, y, 0}, engine::Quat{});
    for (Doodad* d : copy->GetComponents<Doodad>()) d->OnInit(nullptr);
    Step(1, STEP);
    return *copy->GetComponent<Npc>();
  }

  FixedUpdateService* m_service = nullptr;
};

constexpr const char* WALK = R"({"type": "OlmuckWalkAction", "fields": {"m_clipName": "walk"}})";

TEST_F(OlmuckActionsTest, AHeroInItsWayTurnsItOnceAndBlockingItTwoStepsRunningIsQuibOn) {
  // "Frawg" has no speed: the Olmuck stands, its front to the right. A hero's body on his controller
  // layer stands 0.1 from its front; in the second case one more stands behind it; in the third the hero
  // is in his first form (the stand-in knows no level) and stands on its back, reaching past its front.
  enum class Where { front, frontAndBehind, onItsBack };
  struct Case {
    const char* name;
    Where where;
    bool turns;
    int quibOns;
  };
  const Case cases[] = {
      {"in front only", Where::front, true, 0},
      {"in front and, once turned, in front again", Where::frontAndBehind, true, 1},
      {"a first-form hero on its back", Where::onItsBack, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MachineJournal().clear();
    Npc& olmuck = RunEnemy(WALK, {"quibOn"}, [] {
      Options o;
      o.name = "Frawg";
      o.at = {0, 0.525f};
      return o;
    }());
    ASSERT_GT(olmuck.GetTransform().Right().x, 0.0f);
    std::vector<engine::SceneObject*> bodies;
    if (c.where == Where::onItsBack) {
      // One body, two boxes: on the Olmuck's top and down past its front edge.
      engine::SceneObject& rider = HeroBody(0.2f, 1.2f, {0.6f, 0.3f, 1});
      auto& overhang = rider.AddComponent<engine::BoxCollider>();
      overhang.SetCenter({0.55f, -0.6f, 0});
      overhang.SetSize({0.3f, 0.8f, 1});
      bodies.push_back(&rider);
    } else {
      bodies.push_back(&HeroBody(1.1f));
      if (c.where == Where::frontAndBehind) bodies.push_back(&HeroBody(-1.1f));
    }
    Step(1, STEP);
    EXPECT_EQ(olmuck.GetTransform().Right().x < 0.0f, c.turns);   // one half turn, and nothing said yet
    EXPECT_EQ(Count("quibOn"), 0);
    Step(10, STEP);
    EXPECT_EQ(Count("quibOn"), c.quibOns);
    if (c.quibOns == 0) {
      EXPECT_EQ(olmuck.GetTransform().Right().x < 0.0f, c.turns);   // and no more turns
    }
    bodies.push_back(&olmuck.Object());
    for (engine::SceneObject* o : bodies) engine::Destroy(o);
    Step();
  }
}

TEST_F(OlmuckActionsTest, TheRiderChecksSayEveryFrameWhichFormStandsOnItsBack) {
  struct Case {
    int level;
    const char* check;
    const char* on;
    const char* off;
    bool riding;
  };
  const Case cases[] = {
      {1, "CheckForPixelQuibOnPlatformAction", "pixelQuibOn", "pixelQuibOff", true},
      {2, "CheckForPixelQuibOnPlatformAction", "pixelQuibOn", "pixelQuibOff", false},
      {2, "CheckForQuibOnPlatformAction", "quibOn", "quibOff", true},
      {1, "CheckForQuibOnPlatformAction", "quibOn", "quibOff", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.check << " at level " << c.level);
    Npc& olmuck = Olmuck(0, CheckGraph(c.check, c.on, c.off));
    Spawn(c.level, 0.0f, 1.025f);   // on the Olmuck's back
    Wait(1.0f);
    test::MachineJournal().clear();
    Step(30);
    EXPECT_EQ(Count(c.riding ? c.on : c.off), 30);
    EXPECT_EQ(Count(c.riding ? c.off : c.on), 0);
    engine::Destroy(&olmuck.Object());
    engine::Destroy(&m_quib->Object());
    Step();
  }
}

TEST_F(OlmuckActionsTest, ARidingHeroIsCarriedByExactlyTheOlmucksStep) {
  Npc& olmuck = Olmuck(-3, GraphOf(WALK), "Bombee");   // 2.5 units a second
  Spawn(1, -3.0f, 1.025f);
  Wait(0.5f);
  ASSERT_FALSE(PlatformOf(olmuck).charactersOnPlatform().empty());
  const float step = 2.5f * engine::Time::fixedDeltaTime();
  for (int i = 0; i < 10; ++i) {
    const float olmuckBefore = At(olmuck).x;
    const float heroBefore = HeroController().position().x;
    Step(1, STEP);
    EXPECT_NEAR(At(olmuck).x - olmuckBefore, step, 1e-4f);
    EXPECT_NEAR(HeroController().position().x - heroBefore, step, 1e-4f);
  }
}

TEST_F(OlmuckActionsTest, OffTheGroundItFallsAsAPlainBoxFallsNotTwiceAsFast) {
  // Side by side in the air: the Olmuck, and a plain box under the shared gravity. Neither walks.
  Npc& olmuck = Olmuck(-3, GraphOf(WALK), "Frawg", 4.0f);
  Npc& box = RunEnemy(R"({"type": "ApplyNormalGravityAction", "fields": {"executeOnUpdate": true}})", {}, [] {
    Options o;
    o.name = "Frawg";
    o.at = {3, 4.0f};
    return o;
  }());
  Step(1, STEP);
  const float offset = At(olmuck).y - At(box).y;
  for (int i = 0; i < 20; ++i) {
    Step(1, STEP);
    ASSERT_NEAR(At(olmuck).y - At(box).y, offset, 1e-4f) << "step " << i;
  }
  EXPECT_LT(At(olmuck).y, 3.0f);
}

TEST_F(OlmuckActionsTest, AMachineStoppedMidWalkLeavesNoEarlyStepListener) {
  const Delegate<>& early = m_service->Object().GetComponent<EarlyFixedUpdateRunner>()->EarlyFixedUpdate;
  const std::size_t before = early.Count();
  Npc& olmuck = Olmuck(0, GraphOf(WALK), "Bombee");
  EXPECT_EQ(early.Count(), before + 1);
  // Switching the machine off stops it mid-walk; its actions live on.
  MachineOf(olmuck).SetEnabled(false);
  Step(2, STEP);
  EXPECT_EQ(early.Count(), before);
  // Leaving the walk state drops it as well, and entering again takes one listener, not two.
  MachineOf(olmuck).SetEnabled(true);
  Step(2, STEP);
  MachineOf(olmuck).SendEvent("START");
  Step(2, STEP);
  EXPECT_EQ(early.Count(), before + 1);
}

TEST_F(OlmuckActionsTest, TheShippedOlmuckLoadsCleanlyPatrolsBetweenAWallAndALedgeAndCarriesTheHero) {
  engine::test::LogCapture log;
  Box("wall", {-8, 2, 0}, {1, 4, 1}, 10);
  Npc& olmuck = ShippedOlmuck(0, 0.72f);
  Step(5, STEP);
  for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
  for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
  ASSERT_NE(olmuck.Object().GetComponent<PushBlock>(), nullptr);
  EXPECT_FALSE(olmuck.Object().GetComponent<PushBlock>()->supportsPooling());
  const float standing = At(olmuck).y;
  // Right to the floor's end at x 10, back left to the wall's face at -7.5, and right again.
  float furthestRight = 0, furthestLeft = 0;
  ASSERT_TRUE(StepUntil([&] {
    furthestRight = std::max(furthestRight, At(olmuck).x);
    return At(olmuck).x < -4.0f;
  }, 1500, STEP));
  ASSERT_TRUE(StepUntil([&] {
    furthestLeft = std::min(furthestLeft, At(olmuck).x);
    return At(olmuck).x > -2.0f;
  }, 1500, STEP));
  EXPECT_GT(furthestRight, 8.0f);
  EXPECT_LT(furthestRight, 10.0f);   // never over the edge
  EXPECT_LT(furthestLeft, -5.5f);
  EXPECT_GT(furthestLeft, -6.4f);    // never into the wall
  EXPECT_NEAR(At(olmuck).y, standing, 0.02f);

  // The hero on its back rides along.
  Spawn(2, At(olmuck).x, At(olmuck).y + 0.7f + 0.01f);
  Wait(0.5f);
  MovingPlatform& back = PlatformOf(olmuck);
  ASSERT_FALSE(back.charactersOnPlatform().empty());
  const float heroFromOlmuck = HeroController().position().x - At(olmuck).x;
  Step(20, STEP);
  EXPECT_NEAR(HeroController().position().x - At(olmuck).x, heroFromOlmuck, 0.01f);
}

TEST_F(OlmuckActionsTest, TheShippedOlmuckFallsAsAPlainBoxFallsAsPlacedWithItsBlock) {
  // A box under normal gravity moves by each step's speed before that step's gravity is added: after n
  // steps from rest it has fallen |g| t² n(n - 1) / 2.
  Npc& olmuck = ShippedOlmuck(-3, 6);
  const float start = At(olmuck).y;
  const int n = 20;
  Step(n, STEP);
  const float t = engine::Time::fixedDeltaTime();
  const float g = std::fabs(engine::Physics::Gravity().y);
  EXPECT_NEAR(start - At(olmuck).y, g * t * t * float(n * (n - 1)) * 0.5f, 1e-3f);
}

TEST_F(OlmuckActionsTest, WithoutABackTheRiderChecksFinishAndTheGrabIsToldOnlyWhileHeld) {
  struct Case {
    const char* name;
    const char* actions;
    bool block;       // a grabbable block on the enemy's root
    bool grabbed;
    const char* heard;   // what the graph hears first; "" for nothing
    int warnings;
  };
  const Case cases[] = {
      {"heavy rider check, no back", R"({"type": "CheckForQuibOnPlatformAction"})", false, false, "FINISHED", 1},
      {"first-form rider check, no back", R"({"type": "CheckForPixelQuibOnPlatformAction"})", false, false,
       "FINISHED", 0},
      {"grab with its event, held", R"({"type": "OnOlmuckPushedAction", "fields": {"onOlmuckPushedEvent": "pushed"}})",
       true, true, "pushed", 0},
      {"grab with its event, not held",
       R"({"type": "OnOlmuckPushedAction", "fields": {"onOlmuckPushedEvent": "pushed"}})", true, false, "", 0},
      {"grab without an event, held", R"({"type": "OnOlmuckPushedAction"})", true, true, "FINISHED", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    test::MachineJournal().clear();
    Options o;
    o.name = "Frawg";
    Npc& npc = RunEnemy(c.actions, {"pushed"}, o, {}, [&](Npc& n) {
      if (c.block) n.Object().AddComponent<PushBlock>().m_isOlmuck = true;
    });
    if (c.grabbed) npc.Object().GetComponent<PushBlock>()->quibIsGrabbingMe = true;
    Step(3);
    const std::vector<std::string> expected =
        std::string(c.heard).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard};
    EXPECT_EQ(test::MachineJournal(), expected);
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning,
                              "} CheckForQuibOnPlatformAction was not able to find a MovingPlatform. Finish()ing."),
              c.warnings);
    engine::Destroy(&npc.Object());
    Step();
  }
}

}  // namespace
}  // namespace game
