/*
 * Drops pooled coins onto thin boxes and checks where they come to rest, what they are parented to
 * and whether they still react afterwards. The room, the coin and its throw come from the shared
 * coin world fixture; each test then steps frames until the body sleeps or turns kinematic.
 * Landing makes the coin a child of what it hit, and the platform and neighbour tests depend on
 * that link.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/render/debug_draw.h"
#include "tests/economy/coin_world_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using test::HeroStub;

using CoinLandingTest = test::CoinWorldTest;

// The resting height is the floor's top plus the coin's radius, 0 + 0.25 = 0.25, for a slow fall
// and for one fast enough to skip the floor between steps. The limit of 240 frames is four
// seconds.
TEST_F(CoinLandingTest, AFallingCoinComesToRestAsleepOnTheThinFloorItFellOn) {
  const struct {
    const char* name;
    float speed;
    bool probeStruck;   // the ground probe caught it (and drew its cross where)
  } cases[] = {
      {"dropped", 0.0f, false},
      // 2.4 units a physics step: from 1 unit up it would pass the floor between two steps.
      {"thrown down hard", 120.0f, true},
  };
  engine::DebugDraw::SetEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PixelLoot& coin = Coin({0.0f, 1.0f, 0.0f}, {0.0f, -c.speed, 0.0f});
    StepUntil([&] { return Body(coin).IsSleeping(); }, 240);
    EXPECT_TRUE(Body(coin).IsSleeping());
    // A strike of the probe leaves two pending debug lines, the two strokes of its cross; the slow
    // drop lands by ordinary contact and draws none.
    EXPECT_EQ(engine::DebugDraw::PendingCount(), c.probeStruck ? 2 : 0);
    EXPECT_NEAR(coin.GetTransform().Position().y, FLOOR_TOP + Radius(), 0.01f);
    // Another half second shows that the coin does not sink or creep once it is asleep.
    Step(30);
    EXPECT_NEAR(coin.GetTransform().Position().y, FLOOR_TOP + Radius(), 0.01f) << "it stays where it came to rest";
    // Back to the pool, so that it does not lie in the way of the next case, which uses the same
    // spot.
    TemplatePool::Return(&coin);
  }
  // The switch is static and would otherwise stay on for tests that run later in the same process.
  engine::DebugDraw::SetEnabled(false);
}

TEST_F(CoinLandingTest, ALandedCoinIsKinematicUnderWhatItLandedOnAndStillFeelsTheHero) {
  PixelLoot& coin = Coin({2.0f, 1.0f, 0.0f}, {});
  ASSERT_TRUE(StepUntil([&] { return Body(coin).IsKinematic(); }, 240));
  EXPECT_EQ(coin.GetTransform().Parent(), &m_floor->GetTransform());
  EXPECT_TRUE(Body(coin).IsSleeping());
  // A coin refuses collection for a short delay after it spawns, so the hero is brought in only
  // once that has surely passed.
  StepGameSeconds(0.3f);
  ASSERT_TRUE(coin.collectable());

  SceneObject& hero = SceneObject::Create("Quib");
  hero.SetLayer(20);
  // The hero's box spans y 0.1 to 1.1 and the resting coin 0 to 0.5, so they overlap at once and
  // no movement is needed for the contact.
  hero.GetTransform().SetPosition({2.0f, 0.6f, 0.0f});
  hero.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.0f, 1.0f});
  hero.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  hero.AddComponent<HeroStub>();
  Step(3);
  EXPECT_TRUE(coin.collected());
}

TEST_F(CoinLandingTest, ACoinLandedOnAMovingPlatformRidesIt) {
  SceneObject& platform = Box("Platform", {-3.0f, 2.0f, 0.0f}, {3.0f, 0.3f, 1.0f});
  engine::Rigidbody& platformBody = platform.AddComponent<engine::Rigidbody>();
  platformBody.SetIsKinematic(true);
  PixelLoot& coin = Coin({-3.0f, 3.0f, 0.0f}, {});
  ASSERT_TRUE(StepUntil([&] { return Body(coin).IsKinematic(); }, 240));
  ASSERT_EQ(coin.GetTransform().Parent(), &platform.GetTransform());
  const engine::Vec3 before = coin.GetTransform().Position();
  for (int frame = 1; frame <= 60; ++frame) {
    // Targets are computed from the start position, not added up, so after 60 frames the platform
    // has gone 60 * 0.05 = 3 across and 60 * 0.02 = 1.2 up. The tolerances below are a little over
    // one frame's travel, which leaves room for a coin that trails by a frame.
    platformBody.MovePosition({-3.0f + frame * 0.05f, 2.0f + frame * 0.02f, 0.0f});
    Step();
  }
  const engine::Vec3 after = coin.GetTransform().Position();
  EXPECT_NEAR(after.x - before.x, 3.0f, 0.06f);
  EXPECT_NEAR(after.y - before.y, 1.2f, 0.03f);
}

TEST_F(CoinLandingTest, ACoinLandingAgainstAnotherStandsOnTheGroundNotUnderTheOtherCoin) {
  PixelLoot& first = Coin({5.0f, 0.3f, 0.0f}, {});
  ASSERT_TRUE(StepUntil([&] { return Body(first).IsKinematic(); }, 240));
  // Dropped just beside it, so the second one meets the first as it reaches the floor.
  PixelLoot& second = Coin({5.45f, 0.4f, 0.0f}, {-1.0f, -1.0f, 0.0f});
  // The centres start 0.45 apart sideways, less than the two radii together (0.5), so the coins do
  // touch. Were the second parented to the first, returning the first would take it along.
  ASSERT_TRUE(StepUntil([&] { return Body(second).IsKinematic(); }, 240));
  EXPECT_EQ(second.GetTransform().Parent(), &m_floor->GetTransform());
  TemplatePool::Return(&first);
  EXPECT_FALSE(TemplatePool::IsInPool(&second)) << "it did not go back to the pool with the first";
  EXPECT_TRUE(second.Object().IsActiveInHierarchy());
}

}  // namespace
}  // namespace game
