// Lava pools on the real physics step beside the code-built hero: liquid they kill, hardened they hold
// him for five seconds of unpaused play, and water balls harden whole joined lakes.
#include <vector>

#include <gtest/gtest.h>

#include "objects/liquids/lava.h"
#include "objects/liquids/lava_pillar.h"
#include "objects/paths/waypoint_manager.h"
#include "objects/paths/waypoint_parameter.h"
#include "objects/liquids/water_ball.h"
#include "tests/objects/liquids/lava_fixture.h"
#include "tests/support/log_capture.h"
#include "world/water/liquid.h"

namespace game {
namespace {

using test::LavaTest;

// Runs lava through its liquid and hardened states and checks layer, trigger flag, hero and wave
// surface in each. Pools come from the fixture's MakeLava and harden either directly through
// Solidify or through WaterBall::SolidifyConnectedLava, which spreads to overlapping boxes. Waits
// are chosen just short of and just past the five-second hold, so a count that runs fast, slow or
// through a pause fails. The last test applies the same hold to a pillar moving along a waypoint
// path.
TEST_F(LavaTest, LiquidLavaKillsTheHeroWhateverHisFormOrInvulnerability) {
  // Straight after his set-up he is invulnerable for a moment: lava does not care.
  for (int form : {1, 2, 3}) {
    SCOPED_TRACE(form);
    Quib& quib = MakeQuib(form, 3);
    ASSERT_TRUE(quib.isQuibInvulnerable());
    Lava& lava = MakeLava({-2, -0.5f}, 4, 2);
    EXPECT_EQ(lava.Object().Layer(), 27);
    EXPECT_TRUE(lava.boxCollider()->IsTrigger());
    Step(3);
    EXPECT_TRUE(quib.isDying());
    // Pool and hero go at once, so the next form starts with a new hero and no lava already in
    // place.
    engine::DestroyNow(&lava.Object());
    engine::DestroyNow(&quib.Object());
    Step();
  }
}

TEST_F(LavaTest, HardenedLavaHoldsTheHeroForFiveSecondsThenKillsAgain) {
  Quib& quib = MakeQuib(1, 3);
  Lava& lava = MakeLava({3, -0.5f}, 4, 2);
  lava.Solidify();
  EXPECT_EQ(lava.Object().Layer(), 10);
  EXPECT_FALSE(lava.boxCollider()->IsTrigger());
  const engine::Vec2 outside = HeroController().position();
  // The pool spans x = 3 to 7, so x = 5 puts him in its middle; his own height is kept.
  HeroController().SetPosition({5, outside.y});
  Wait(4.8f);
  EXPECT_TRUE(lava.isSolid());
  EXPECT_FALSE(quib.isDying()) << "plain ground while hard";
  // He is moved out before the five seconds end, so the change back to liquid can be checked apart
  // from the kill. The waits add up to 4.8 + 0.3 = 5.1 seconds.
  HeroController().SetPosition(outside);
  Wait(0.3f);
  EXPECT_FALSE(lava.isSolid());
  EXPECT_EQ(lava.Object().Layer(), 27);
  HeroController().SetPosition({5, outside.y});
  Step(3);
  EXPECT_TRUE(quib.isDying()) << "liquid again";
}

TEST_F(LavaTest, APauseFreezesTheCountAndTheSurface) {
  Lava& lava = MakeLava({5, -2}, 4, 2, true, true);
  Liquid* surface = lava.liquidSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Object().Name(), "LavaSurface");
  EXPECT_FLOAT_EQ(surface->bottomBuffer, 0.02f);
  EXPECT_EQ(surface->XPos.size(), 41u);

  Step(10);
  EXPECT_GT(surface->time(), 0.0f) << "a liquid surface waves";
  lava.Solidify();
  EXPECT_TRUE(surface->isPaused);
  Wait(2.0f);
  m_manager->Pause(true);
  // Read after the pause has begun, so the later comparison covers paused steps only.
  const float waveTime = surface->time();
  Step(600);
  EXPECT_TRUE(lava.isSolid()) << "ten paused seconds count for nothing";
  EXPECT_FLOAT_EQ(surface->time(), waveTime);
  m_manager->Pause(false);
  // Only unpaused time counts: 2.0 + 2.9 = 4.9 seconds is still hard, and the next 0.2 makes 5.1,
  // past the limit.
  Wait(2.9f);
  EXPECT_TRUE(lava.isSolid());
  Wait(0.2f);
  EXPECT_FALSE(lava.isSolid());
  EXPECT_FALSE(surface->isPaused);
}

TEST_F(LavaTest, ABallOnOneOfThreeJoinedPoolsHardensAllThreeButNotAPoolThatOnlyTouches) {
  // Three pools overlapping by half a unit, and a fourth meeting the last at its edge only.
  std::vector<Lava*> lake{&MakeLava({10, -2}, 4, 2), &MakeLava({13.5f, -2}, 4, 2), &MakeLava({17, -2}, 4, 2)};
  // The third pool ends at x = 17 + 4 = 21, exactly where this one starts, so the two share an
  // edge but no area.
  Lava& beside = MakeLava({21, -2}, 4, 2);
  // At x = 15.5 the ball is over the middle pool alone (the first ends at 14, the third starts at
  // 17), so both outer pools can harden only through the joining.
  WaterBall& ball = DropBall({15.5f, 3});
  UntilPooled(ball);
  ASSERT_FALSE(ball.Object().IsActiveInHierarchy()) << "the ball fell onto the lake and went back";
  for (Lava* pool : lake) EXPECT_TRUE(pool->isSolid()) << pool->Object().Name();
  EXPECT_FALSE(beside.isSolid());
}

TEST_F(LavaTest, ASecondBallRestartsTheWholeLakesCount) {
  std::vector<Lava*> lake{&MakeLava({10, -2}, 4, 2), &MakeLava({13, -2}, 4, 2)};
  WaterBall::SolidifyConnectedLava(*lake[0]);
  Wait(3.0f);
  // x = 15 lies in the second pool only, since the first ends at 14; the first pool's count can
  // restart only through the joining.
  WaterBall& ball = DropBall({15, 3});
  UntilPooled(ball);
  Wait(3.0f);
  for (Lava* pool : lake) EXPECT_TRUE(pool->isSolid()) << "six seconds after the first ball";
  // Now 5.5 seconds since the second ball, so the restarted count has run out as well.
  Wait(2.5f);
  for (Lava* pool : lake) EXPECT_FALSE(pool->isSolid());
}

TEST_F(LavaTest, AChainOf150PoolsHardensWhole) {
  std::vector<Lava*> chain;
  for (int i = 0; i < 150; ++i) chain.push_back(&MakeLava({3.0f * static_cast<float>(i), -20}, 4, 2));
  // Struck at one end, so the hardening has to pass through all 149 overlaps to reach the last
  // pool.
  WaterBall::SolidifyConnectedLava(*chain[0]);
  int solid = 0;
  for (Lava* pool : chain) solid += pool->isSolid() ? 1 : 0;
  EXPECT_EQ(solid, 150);
}

TEST_F(LavaTest, ALavaWithoutABoxColliderIsLeftOutOfTheJoiningWithAWarning) {
  Lava& boxed = MakeLava({10, -2}, 4, 2);
  // Its corner at x = 12 lies within the first pool's span of 10 to 14, so it is left out for its
  // collider and not for its distance. As the second pool made, it is named Lava2, the name the
  // warning must carry.
  Lava& round = MakeLava({12, -2}, 4, 2, false);
  engine::test::LogCapture log;
  WaterBall::SolidifyConnectedLava(boxed);
  EXPECT_TRUE(boxed.isSolid());
  EXPECT_FALSE(round.isSolid());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Lava 'Lava2' has no box collider"));

  // Struck itself, it still hardens.
  WaterBall::SolidifyConnectedLava(round);
  EXPECT_TRUE(round.isSolid());
}

TEST_F(LavaTest, APillarStopsOnItsPathWhileHardAndMovesOnOnceLiquid) {
  // A path from (20, 5) to (30, 5) at 1 unit a second, given by the placement.
  engine::SceneObject& pathObject = m_engine.CreateObjectAsleep("Path");
  for (float x : {20.0f, 30.0f}) m_engine.CreateObjectAsleep("Point", &pathObject).GetTransform().SetPosition({x, 5, 0});
  WaypointManager& path = pathObject.AddComponent<WaypointManager>();
  // With this off, a started path after OnInit shows that the pillar started it.
  path.playOnStart = false;
  path.waypoints = std::vector<Waypoint>(2);
  path.waypointEdges = {{"", 1.0f}};
  m_engine.WakeTree(pathObject);
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Pillar");
  o.GetTransform().SetPosition({20, 5, 0});
  o.AddComponent<engine::BoxCollider>();
  LavaPillar& pillar = o.AddComponent<LavaPillar>();
  m_engine.WakeTree(o);
  WaypointParameter& parameter = m_engine.CreateObject("Parameters").AddComponent<WaypointParameter>();
  parameter.m_waypointSystem = engine::Ref<WaypointManager>(path);
  const std::vector<DoodadParameters*> parameters{&parameter};
  // The parameter hands the pillar its path, and the pillar becomes the object that the path
  // moves.
  pillar.OnInit(&parameters);
  ASSERT_TRUE(path.isStarted()) << "liquid at set-up starts the path";
  EXPECT_EQ(path.movingObject.Get(), &o);
  EXPECT_EQ(o.Layer(), 27);

  // One second at 1 unit a second brings the pillar to about x = 21, so the check for more than
  // 20.5 leaves some slack.
  Wait(1.0f);
  pillar.Solidify();
  EXPECT_EQ(o.Layer(), 10);
  EXPECT_FALSE(pillar.boxCollider()->IsTrigger());
  const float stoppedAt = o.GetTransform().Position().x;
  EXPECT_GT(stoppedAt, 20.5f);
  Wait(4.9f);
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, stoppedAt) << "held while hard";
  // The hold ends 0.1 seconds into this wait, leaving about 1.1 seconds of travel, well over the
  // half unit asked for. The path is 10 units long, so its end is not reached during the test.
  Wait(1.2f);
  EXPECT_FALSE(pillar.isSolid());
  EXPECT_GT(o.GetTransform().Position().x, stoppedAt + 0.5f) << "on its way again";
}

}  // namespace
}  // namespace game
