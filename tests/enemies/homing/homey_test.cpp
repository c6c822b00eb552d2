// The homey: it follows the hero only once it has seen him while on screen, and gives up off screen
// and out of range.
#include <gtest/gtest.h>

#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class HomeyTest : public test::EnemyActionTest {
protected:
  /// A homey at (4, 4) giving up beyond 3 units, the hero in sight at (9, 4).
  Npc& Homey() {
    MakeHeroAt({9, 4});
    Options o;
    o.at = {4, 4};
    return RunEnemy(R"({"type": "HomeyMovementAction", "fields": {"stopFollowRange": 3}})", {}, o);
  }
  void CameraOver(engine::Vec2 centre) { m_camera->box = engine::Bounds{{centre.x, centre.y, 0}, {12, 8, 1}}; }
};

TEST_F(HomeyTest, AHomeyNeverOnScreenNeverFollows) {
  CameraOver({40, 40});
  Npc& homey = Homey();
  Step(30);
  EXPECT_EQ(VelocityOf(homey).x, 0.0f);
  EXPECT_EQ(VelocityOf(homey).y, 0.0f);
}

TEST_F(HomeyTest, SeenOnScreenItFliesAtTheHeroFacingAwayAndOffScreenOutOfRangeItStops) {
  CameraOver({4, 4});
  Npc& homey = Homey();
  Step();
  EXPECT_NEAR(VelocityOf(homey).x, 2.5f, 1e-3f);   // the sheet's speed, straight at him
  EXPECT_NEAR(VelocityOf(homey).y, 0.0f, 1e-3f);
  EXPECT_LT(homey.GetTransform().Right().x, 0.0f);
  CameraOver({40, 40});   // off screen, and he is 5 units off
  Step();
  EXPECT_EQ(VelocityOf(homey).x, 0.0f);
  Step(10);
  EXPECT_EQ(VelocityOf(homey).x, 0.0f);   // no longer following while off screen
}

}  // namespace
}  // namespace game
