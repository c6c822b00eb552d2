// The wall crawlers: the box-probe one over an outer corner and its easing to the surface, both under a
// pause, and the rigid one round a whole block.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "enemies/core/npc_parameters.h"
#include "enemies/core/npc_with_parameters.h"
#include "enemies/crawlers/new_wall_crawler_walk_action.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

/// What one physics step of the box-probe crawler did.
struct ProbeStep {
  engine::Vec3 before, after, upAfter;
  float dt = 0.0f;
  bool special = false;
};

std::vector<ProbeStep>& ProbeSteps() {
  static std::vector<ProbeStep> steps;
  return steps;
}

/// The box-probe crawler, noting each of its physics steps.
class ProbeCrawlerSpy final : public NewWallCrawlerWalkAction {
public:
  void OnFixedUpdate() override {
    ProbeStep s;
    if (body() != nullptr) s.before = body()->Position();
    NewWallCrawlerWalkAction::OnFixedUpdate();
    if (body() != nullptr) {
      s.after = body()->Position();
      s.upAfter = body()->Up();
    }
    s.dt = GameTime::fixedDeltaTime();
    s.special = runSpecialCase;
    ProbeSteps().push_back(s);
  }
};

class WallCrawlersTest : public test::EnemyActionTest {
protected:
  WallCrawlersTest() {
    m_engine.Service<engine::TypeRegistry>().AddAction<ProbeCrawlerSpy>("ProbeCrawlerSpy");
    ProbeSteps().clear();
  }

  /// A 4 × 4 terrain block centred at (0, 6): its top at y = 8, its sides at x = ±2, its bottom at y = 4.
  void BuildBlock() { Box("block", {0, 6, 0}, {4, 4, 1}, 10); }

  /// A box-probe crawler at `at` with the given speeds.
  Npc& ProbeCrawler(engine::Vec2 at, float horizontalSpeed, float verticalSpeed) {
    Options o;
    o.at = at;
    return RunEnemy(R"({"type": "ProbeCrawlerSpy", "fields": {"width": 1, "height": 1, "horizontalSpeed": )" +
                        std::to_string(horizontalSpeed) + R"(, "verticalSpeed": )" + std::to_string(verticalSpeed) + "}}",
                    {}, o);
  }

  /// A rigid crawler at `at`, placed facing left or not, its sphere of radius 0.5 on a dynamic body
  /// without gravity on the movement object; without `sphere`, a box collider there instead.
  NpcWithLeftRightParameter& RigidCrawler(engine::Vec2 at, bool left, bool sphere = true) {
    auto& facing = engine::SceneObject::Create("Placement").AddComponent<LeftRightBoolParameter>();
    facing.m_startLeft = left;
    const std::vector<DoodadParameters*> parameters{&facing};
    Options o;
    o.at = at;
    o.mover = test::Mover::rigid;
    o.graph = GraphOf(R"({"type": "WallCrawlerWalkAction"})");
    auto& npc = MakeEnemy<NpcWithLeftRightParameter>(o, &parameters, [&](NpcWithLeftRightParameter& n) {
      engine::SceneObject& movement = n.movementController()->Object();
      engine::Rigidbody& body = movement.AddComponent<engine::Rigidbody>();
      body.SetUseGravity(false);
      if (sphere) {
        movement.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
      } else {
        movement.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
      }
    });
    Step();
    return npc;
  }
  static engine::Vec3 MoverAt(Npc& npc) { return npc.movementController()->GetTransform().Position(); }
};

TEST_F(WallCrawlersTest, TheBoxProbeCrawlerTurnsAboutAnOuterCornerUntilTheNewFaceAgrees) {
  BuildBlock();
  Npc& npc = ProbeCrawler({0, 8.5f}, 2, 2);
  Wait(2.0f);
  const std::vector<ProbeStep>& steps = ProbeSteps();
  std::size_t set = 0;
  while (set < steps.size() && !steps[set].special) ++set;
  ASSERT_LT(set, steps.size()) << "it never went past the corner";
  // It went past the top's right edge before the made-up surface took over.
  EXPECT_GT(steps[set].before.x, 2.0f - 0.5f);
  EXPECT_GT(steps[set].before.y, 8.0f);
  std::size_t cleared = set;
  while (cleared < steps.size() && steps[cleared].special) ++cleared;
  ASSERT_LT(cleared, steps.size()) << "it never found the side face";
  // Cleared once the middle and front rays both meet the side, which faces +x.
  EXPECT_GT(steps[cleared].upAfter.x, 0.5f);
  // And then it crawls down that side, half its height off it, its up axis along the side's normal.
  ASSERT_LT(cleared + 20, steps.size());
  const ProbeStep& later = steps[cleared + 20];
  EXPECT_NEAR(later.after.x, 2.5f, 0.01f);
  EXPECT_LT(later.after.y, steps[cleared].after.y - 0.5f);
  EXPECT_NEAR(later.upAfter.x, 1.0f, 0.01f);
  // The box controller on the root stays still; the crawler moves the transform itself.
  EXPECT_EQ(VelocityOf(npc).x, 0.0f);
  EXPECT_EQ(VelocityOf(npc).y, 0.0f);
}

TEST_F(WallCrawlersTest, TheEaseToTheSurfaceIsWholeWhenSmallAndCappedAtTheVerticalSpeedOtherwise) {
  struct Case {
    float above;        // how far its centre starts above half its height off the floor
    bool whole;
  };
  for (const Case& c : {Case{0.01f, true}, Case{0.3f, false}}) {
    SCOPED_TRACE(c.above);
    ProbeSteps().clear();
    Npc& npc = ProbeCrawler({0, 0.5f + c.above}, 0, 2);
    Step(5);
    // The first step that had time to move.
    const std::vector<ProbeStep>& steps = ProbeSteps();
    std::size_t i = 0;
    while (i < steps.size() && steps[i].dt <= 0.0f) ++i;
    ASSERT_LT(i, steps.size());
    const float moved = steps[i].before.y - steps[i].after.y;
    EXPECT_NEAR(moved, c.whole ? c.above : 2.0f * steps[i].dt, 1e-4f);
    EXPECT_NEAR(steps[i].after.x, 0.0f, 1e-5f);
    engine::Destroy(&npc.Object());
    Step();
  }
}

TEST_F(WallCrawlersTest, WhilePausedNeitherCrawlerMovesOrTurns) {
  BuildBlock();
  Npc& probe = ProbeCrawler({1.8f, 8.5f}, 2, 2);
  NpcWithLeftRightParameter& rigid = RigidCrawler({-1, 8.5f}, false);
  Step(3);
  SetPaused(true);
  Step();
  const engine::Vec3 probeAt = At(probe), rigidAt = MoverAt(rigid);
  const engine::Quat probeTurn = probe.GetTransform().Rotation();
  Step(60);
  EXPECT_EQ(At(probe).x, probeAt.x);
  EXPECT_EQ(At(probe).y, probeAt.y);
  const engine::Quat turned = probe.GetTransform().Rotation();
  EXPECT_EQ(turned.x, probeTurn.x);
  EXPECT_EQ(turned.y, probeTurn.y);
  EXPECT_EQ(turned.z, probeTurn.z);
  EXPECT_EQ(turned.w, probeTurn.w);
  // Only the contact with the block's top settles it a little.
  EXPECT_NEAR(MoverAt(rigid).x, rigidAt.x, 0.005f);
  EXPECT_NEAR(MoverAt(rigid).y, rigidAt.y, 0.005f);
  SetPaused(false);
  Step(30);
  EXPECT_GT(At(probe).x, probeAt.x);
  EXPECT_GT(MoverAt(rigid).x, rigidAt.x);
}

TEST_F(WallCrawlersTest, ARigidCrawlerPlacedLeftCrawlsAgainstItsRightAxisAllTheWayRoundABlock) {
  BuildBlock();
  NpcWithLeftRightParameter& npc = RigidCrawler({1, 8.5f}, true);
  ASSERT_TRUE(npc.left);
  Step(10);
  EXPECT_LT(MoverAt(npc).x, 1.0f);   // leftward, against its right axis
  // Round the block: over the top to the left side, under it, up the right side and back on top.
  bool left = false, under = false, right = false, backOnTop = false;
  for (int frame = 0; frame < 60 * 20 && !backOnTop; ++frame) {
    Step();
    const engine::Vec3 p = MoverAt(npc);
    left = left || p.x < -2.0f;
    under = under || (left && p.y < 4.0f);
    right = right || (under && p.x > 2.0f);
    backOnTop = right && p.y > 8.0f && p.x < 1.5f;
    // It never leaves the block's surface by more than its radius.
    const float dx = std::fmax(std::fabs(p.x) - 2.0f, 0.0f), dy = std::fmax(std::fabs(p.y - 6.0f) - 2.0f, 0.0f);
    ASSERT_LT(std::sqrt(dx * dx + dy * dy), 0.5f + 0.15f) << "at frame " << frame;
  }
  EXPECT_TRUE(backOnTop) << left << under << right;
}

TEST_F(WallCrawlersTest, ARigidCrawlerWithoutASphereIsOneErrorNamingItAndStaysPut) {
  BuildBlock();
  engine::test::LogCapture log;
  NpcWithLeftRightParameter& npc = RigidCrawler({1, 8.5f}, false, false);
  const engine::Vec3 at = MoverAt(npc);
  Step(30);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "Bombee"), 1);
  EXPECT_NEAR(MoverAt(npc).x, at.x, 1e-5f);
}

}  // namespace
}  // namespace game
