// The homey: it follows the hero only once it has seen him while on screen, and gives up off screen
// and out of range.
#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "hero/quib.h"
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

TEST_F(HomeyTest, WhileTheHeroIsDeadAFollowingHomeyKeepsWhateverVelocityItHas) {
  for (const bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "alive" : "dead");
    CameraOver({4, 4});
    Quib& hero = Spawn(1, 9.0f);
    Options o;
    o.at = {4, 4};
    Npc& homey = RunEnemy(R"({"type": "HomeyMovementAction", "fields": {}})", {}, o);
    Step();
    ASSERT_GT(VelocityOf(homey).Length(), 2.0f) << "following him";
    if (!alive) hero.healthController()->SetCurrentHealth(0);
    homey.movementController()->controller()->SetVelocity({0, 0});
    Step();
    EXPECT_NEAR(VelocityOf(homey).Length(), alive ? 2.5f : 0.0f, 1e-3f);
    engine::Destroy(&homey.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

}  // namespace
}  // namespace game
