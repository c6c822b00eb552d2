// A row of three 1 x 1 crumbling platforms one unit apart, in the air beside the code-built hero, on
// the pausable game clock.
#include "objects/blocks/crumbling_platform.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

constexpr float FRAME = float(engine::test::FRAME);

class CrumblingPlatformTest : public test::QuibTest {
protected:
  // The object is created asleep so that collider, body and respawn time are all in place before
  // it wakes. OnInit is then called by hand and records the place and scale to regrow to; a test
  // that moves or scales a platform afterwards must call it again.
  CrumblingPlatform& Platform(float x, float y, int layer = 28) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Crumbling");
    o.SetLayer(layer);
    o.GetTransform().SetPosition({x, y, 0.0f});
    o.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the platform hangs in the air until it falls.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    CrumblingPlatform& p = o.AddComponent<CrumblingPlatform>();
    // Short enough that the whole row can fall and regrow within the frames a test steps.
    p.m_respawnTime = 1.0f;
    m_engine.WakeTree(o);
    p.OnInit(nullptr);
    return p;
  }

  // At one unit wide and one unit apart the three touch edge to edge, from x = 2.5 to 5.5.
  std::array<CrumblingPlatform*, 3> Row(float y = 4.0f) {
    return {&Platform(3, y), &Platform(4, y), &Platform(5, y)};
  }

  static float Y(const CrumblingPlatform& p) { return p.GetTransform().Position().y; }
  static bool ColliderOn(const CrumblingPlatform& p) { return p.GetComponent<engine::Collider>()->IsEnabled(); }
};

TEST_F(CrumblingPlatformTest, ARowFallsOneAfterAnotherAndEachRegrowsWhereItStood) {
  const std::array<CrumblingPlatform*, 3> row = Row();
  row[0]->GetTransform().SetPosition({3.0f, 4.0f, 0.7f});   // a depth of its own is not kept
  row[0]->OnInit(nullptr);
  // Zero in the two time arrays means "not yet", so only the first sighting of each event is kept.
  // The lowest heights start at 4, the row's own height.
  std::array<float, 3> fellAt{}, regrewAt{}, lowest{4, 4, 4};
  const float touched = GameTime::gameTime();
  // Only the first platform is set off by hand; the other two have to be reached through their
  // neighbours.
  row[0]->Fall();
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const float now = GameTime::gameTime();
    for (std::size_t i = 0; i < 3; ++i) {
      CrumblingPlatform& p = *row[i];
      if (p.isFalling() && fellAt[i] == 0.0f) {
        fellAt[i] = now;
        EXPECT_FALSE(ColliderOn(p)) << i << ": nothing stands on a falling platform";
      }
      // `startedFalling` holds from the touch through the fall and clears on regrowing, so its
      // clearing after a recorded fall marks the regrowth.
      if (fellAt[i] != 0.0f && !p.startedFalling() && regrewAt[i] == 0.0f) {
        regrewAt[i] = now;
        // The first platform was moved to depth 0.7 and still has to come back at depth 0.
        EXPECT_EQ(p.GetTransform().Position(), (engine::Vec3{3.0f + float(i), 4.0f, 0.0f})) << i;
        EXPECT_LT(p.GetTransform().LocalScale().x, 0.1f) << i << ": it grows from almost nothing";
        EXPECT_TRUE(ColliderOn(p)) << i;
      }
      lowest[i] = std::min(lowest[i], Y(p));
    }
  }
  // Times are read once after each step, so each may be off by up to a frame; the extra 1e-4
  // covers float rounding.
  EXPECT_NEAR(fellAt[0] - touched, CrumblingPlatform::FALL_WARNING_TIME, FRAME + 1e-4f);
  EXPECT_NEAR(fellAt[1] - fellAt[0], CrumblingPlatform::FALL_WARNING_TIME, FRAME + 1e-4f);
  EXPECT_NEAR(fellAt[2] - fellAt[1], CrumblingPlatform::FALL_WARNING_TIME, FRAME + 1e-4f);
  EXPECT_NEAR(regrewAt[0] - touched, 1.0f + CrumblingPlatform::FALL_WARNING_TIME, FRAME + 1e-4f);
  // A neighbour's warning starts when the platform before it drops, so the third one's touch is
  // the second one's fall. From there it takes the warning plus the 1 s respawn time, as for the
  // first platform.
  EXPECT_NEAR(regrewAt[2] - fellAt[1], 1.0f + CrumblingPlatform::FALL_WARNING_TIME, FRAME + 1e-4f);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(lowest[i], 2.0f) << i << ": it drops under gravity";
}

TEST_F(CrumblingPlatformTest, ItRegrowsToItsOwnScaleInAFixedTime) {
  CrumblingPlatform& p = Platform(3, 4);
  p.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
  // Called again so that the new scale of 2 x 1 x 1 is the one recorded.
  p.OnInit(nullptr);
  p.Fall();
  ASSERT_TRUE(StepUntil([&] { return p.isFalling(); }));
  ASSERT_TRUE(StepUntil([&] { return !p.startedFalling(); }));
  Step(int(CrumblingPlatform::REGROW_SECONDS / 2 / FRAME));
  const float half = p.GetTransform().LocalScale().x;
  // Steady growth would give about 1 here, half of 2. The wide bounds of 0.4 and 1.6 prove only
  // that it is on its way, not the shape of the curve.
  EXPECT_GT(half, 0.4f);
  EXPECT_LT(half, 1.6f);
  // Both half waits are cut down to whole frames, and the three extra frames make up for that.
  Step(int(CrumblingPlatform::REGROW_SECONDS / 2 / FRAME) + 3);
  EXPECT_NEAR(p.GetTransform().LocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.GetTransform().LocalScale().y, 1.0f, 1e-4f);
}

TEST_F(CrumblingPlatformTest, APauseHoldsTheWarningAndFreezesTheFallingBody) {
  CrumblingPlatform& p = Platform(3, 4);
  p.Fall();
  Step(3);
  m_manager->Pause(true);
  // The 30 paused frames exceed what is left of the warning, since the rest has to run out within
  // 12 frames once the pause ends.
  Step(30);
  EXPECT_FALSE(p.isFalling()) << "the warning runs on the game clock";
  m_manager->Pause(false);
  ASSERT_TRUE(StepUntil([&] { return p.isFalling(); }, 12));
  Step(10);
  m_manager->Pause(true);
  // One frame lets the pause reach the body before its height is taken as the reference.
  Step();
  const float held = Y(p);
  Step(20);
  EXPECT_FLOAT_EQ(Y(p), held);
  // The freeze works by making the body kinematic, and the end of the pause has to undo that or
  // the platform would hang.
  EXPECT_TRUE(p.GetComponent<engine::Rigidbody>()->IsKinematic());
  m_manager->Pause(false);
  Step(10);
  EXPECT_LT(Y(p), held);
  EXPECT_FALSE(p.GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(CrumblingPlatformTest, WithoutAGameplayManagerAFallingPlatformIsNotFrozen) {
  CrumblingPlatform& p = Platform(3, 4);
  p.Fall();
  ASSERT_TRUE(StepUntil([&] { return p.isFalling(); }));
  // The manager goes in mid-fall. Physics keeps moving the body, while whatever waits for the game
  // clock stops.
  engine::DestroyNow(m_manager->Object());
  const float from = Y(p);
  Step(10);
  EXPECT_LT(Y(p), from);
  EXPECT_TRUE(p.startedFalling()) << "the game clock stands still without a manager, so it never regrows";
}

// Only the hero coming down on top of it starts the crumbling.
TEST_F(CrumblingPlatformTest, OnlyTheHeroLandingOnTopStartsIt) {
  struct Case {
    const char* name;
    // The hero's position is set half a unit above this, so 1.0225 puts him at 1.5225 with his box
    // just clear of the platform's top at 1.
    engine::Vec2 heroBottom;   // where his box's bottom is put
    float velocityY;
    bool enemy;                // an enemy stands there instead
    bool starts;
  };
  // The platform stands on the floor at x = 6 (top at 1); another one at x = 8.
  const Case cases[] = {
      {"standing on top", {6.0f, 1.0225f}, 0.0f, false, true},
      {"falling onto it", {6.0f, 1.0225f}, -4.0f, false, true},
      {"rising through it", {6.0f, 1.0225f}, 3.0f, false, false},
      {"touching it from below", {6.0f, -1.0f}, 3.0f, false, false},
      {"standing on the platform beside it", {8.0f, 1.0225f}, 0.0f, false, false},
      {"an enemy on top", {6.0f, 1.0225f}, 0.0f, true, false},
  };
  Quib& quib = MakeQuib(1, 3, -6.0f);
  Step(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh pair, because a platform that has started to crumble would spoil the
    // next result. This one covers x 5.5 to 6.5 and the other 7.5 to 8.5, so a hero at x = 8 is
    // over the other one only.
    CrumblingPlatform& p = Platform(6, 0.5f);
    CrumblingPlatform& other = Platform(8, 0.5f);
    if (c.enemy) {
      test::NpcStub& npc = MakeEnemy({c.heroBottom.x, c.heroBottom.y + 0.5f});
      p.HandleHit(npc.Object());
      engine::DestroyNow(npc.Object());
    } else {
      HeroController().SetPosition({c.heroBottom.x, c.heroBottom.y + 0.5f});
      HeroController().SetVelocity({0.0f, c.velocityY});
      // The hit is reported directly instead of waiting for a physics contact, so the answer
      // depends only on who hit and on the position and velocity just set. In the row beside it,
      // this platform is told of a hit although the hero stands on the other.
      p.HandleHit(quib.Object());
    }
    EXPECT_EQ(p.startedFalling(), c.starts);
    engine::DestroyNow(p.Object());
    engine::DestroyNow(other.Object());
  }
}

TEST_F(CrumblingPlatformTest, OnALayerTheHeroCannotStandOnItComplainsEachFrameWhileCrumbling) {
  engine::test::LogCapture logs;
  // Layer 16 replaces the usual 28; nothing else about the platform differs.
  CrumblingPlatform& p = Platform(3, 4, 16);
  Step(3);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << "quiet until it crumbles";
  p.Fall();
  Step(3);
  // Three frames give three errors: one per frame, and none from the call to Fall itself.
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
  // The text is matched in two pieces, leaving open what the message prints between them.
  EXPECT_TRUE(logs.HasContainingAll(engine::LogLevel::Error,
                                    {"Crumbling Block is always expecting to be ignore quib or terrain or ignore "
                                     "projectiles. Instead it is ",
                                     "_doodadsCollide"}));
}

}  // namespace
}  // namespace game
