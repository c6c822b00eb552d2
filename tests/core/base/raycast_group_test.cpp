/*
 * Checks a fan of parallel rays that looks for the hero: first how many rays a width and spacing
 * give, then which collider is reported when terrain stands in the way.
 */
#include "core/base/layers/raycast_group.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace game {
namespace {

TEST(RaycastGroup, RayCounts) {
  struct Case {
    float width, spacing;
    int rays;
  };
  // The count is width / spacing rounded up, plus one: 2 / 0.5 gives 5, and 1 / 0.3 = 3.33 becomes
  // 4, so 5 again. A spacing of zero or less falls back to one ray.
  const Case cases[] = {{0, 0.5f, 1}, {2, 0.5f, 5}, {2, 0, 1}, {2, -1, 1}, {1, 0.3f, 5}};
  RaycastGroup fan;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " / " << c.spacing);
    fan.m_width = c.width;
    fan.m_deltaWidth = c.spacing;
    EXPECT_EQ(fan.RayCount(), c.rays);
  }
}

TEST(RaycastGroup, FindsTheNearestHeroControllerUnlessTerrainHidesIt) {
  struct Case {
    const char* name;
    bool terrain;
    float heroY;
    bool found;
  };
  const Case cases[] = {
      {"in plain view", false, 4, true},
      {"behind terrain", true, 4, false},
      {"in front of terrain", true, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::PhysicsScene s;
    engine::BoxCollider& hero = s.Box("hero", {0.6f, c.heroY, 0}, {0.5f, 0.5f, 1}, 20, true);
    s.Box("far hero", {-0.9f, c.heroY + 2, 0}, {0.5f, 0.5f, 1}, 20, true);
    if (c.terrain) s.Box("wall", {0, 3, 0}, {10, 0.5f, 1}, 10);
    RaycastGroup& fan = s.Object("fan").AddComponent<RaycastGroup>();
    fan.m_width = 2;
    fan.m_deltaWidth = 0.5f;
    engine::RaycastHit hit;
    ASSERT_EQ(fan.RaycastForQuib(hit), c.found);
    if (c.found) {
      EXPECT_EQ(hit.collider, &hero) << "the nearer of the two";
      // The box is 0.5 high and centred on heroY, so its near face lies 0.25 closer: 4 gives 3.75.
      EXPECT_NEAR(hit.distance, c.heroY - 0.25f, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace game
