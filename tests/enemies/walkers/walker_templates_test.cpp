// The shipped walkers from their templates, graphs and stat rows: they load cleanly, patrol and turn,
// and the bit beast's defeat by a bounce evolves the hero as far as his highest form allows.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/enemies/shipped_enemy_fixture.h"

namespace game {
namespace {

class WalkerTemplatesTest : public test::ShippedEnemyTest {
protected:
  /// The walker `id` standing on the floor at x.
  Npc& Place(const std::string& id, float x) { return ShippedEnemyTest::Place(id, {x, 0.6f}); }
};

TEST_F(WalkerTemplatesTest, EachWalkerLoadsCleanlyWalksAndTurnsBackAtAWall) {
  Box("wall", {8, 2, 0}, {1, 4, 1}, 10);
  for (const char* id : {"BeetleBrow", "SpawnedBeetle", "BitBeast", "TrufflePig"}) {
    SCOPED_TRACE(id);
    engine::test::LogCapture log;
    Npc& enemy = Place(id, 5);
    Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    // The walk heads right first, reaches the wall and comes back past where it started.
    float furthest = At(enemy).x;
    const bool back = StepUntil([&] {
      furthest = std::max(furthest, At(enemy).x);
      return At(enemy).x < 4.5f;
    }, 900);
    EXPECT_TRUE(back);
    EXPECT_GT(furthest, 6.0f);
    EXPECT_LT(furthest, 7.5f);   // never into the wall
    EXPECT_NEAR(At(enemy).y, enemy.GetComponent<engine::BoxCollider>()->Size().y * 0.5f, 0.1f);
    engine::Destroy(&enemy.Object());
    Step();
  }
}

TEST_F(WalkerTemplatesTest, EachWalkersArtFacesTheWayItWalks) {
  Box("wall", {8, 2, 0}, {1, 4, 1}, 10);
  for (const char* id : {"BeetleBrow", "TrufflePig"}) {
    SCOPED_TRACE(id);
    Npc& enemy = Place(id, 5);
    const engine::Transform& art = enemy.animationController()->characterAnimation()->transform();
    int walkingRight = 0, walkingLeft = 0;
    // Walks right to the wall and back; a frame's art may lag its turn by one frame.
    float lastVx = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
      Step();
      const float vx = VelocityOf(enemy).x;
      if (std::abs(vx) < 0.01f || (vx > 0) != (lastVx > 0)) {
        lastVx = vx;
        continue;
      }
      lastVx = vx;
      (vx > 0 ? walkingRight : walkingLeft)++;
      ASSERT_EQ(art.LossyScale().x > 0.0f, vx > 0.0f) << "frame " << frame << ", velocity " << vx;
    }
    EXPECT_GT(walkingRight, 10);
    EXPECT_GT(walkingLeft, 10);
    engine::Destroy(&enemy.Object());
    Step();
  }
}

TEST_F(WalkerTemplatesTest, BouncingOnTheBitBeastEvolvesTheHeroWhenHisHighestFormAllows) {
  struct Case {
    int maxLevel;
    int levelAfter;
  };
  for (const Case c : {Case{2, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.maxLevel);
    engine::test::LogCapture log;
    Spawn(1, -6.0f, 0.0f, c.maxLevel);
    Wait(1.6f);   // past the hero's set-up grace
    Npc& beast = Place("BitBeast", 2);
    // The hero's feet just over the beast's back.
    HeroController().SetPosition({At(beast).x, At(beast).y + 0.35f + 0.5f + 0.1f});
    EXPECT_TRUE(StepUntil([&] { return log.Has(engine::LogLevel::Info, "Enemy died: BitBeast"); }, 240));
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Quib bounced on BitBeast"));
    Step(30);
    EXPECT_EQ(HeroLevel(), c.levelAfter);
    engine::Destroy(&beast.Object());
    engine::Destroy(&m_quib->Object());
    Step();
  }
}

}  // namespace
}  // namespace game
