// The skeleton guard's row of fire pillars: along the ground, a pillar at a time on game time, up to the
// first gap; and the guard's attack that raises one in its facing and ends with it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/visual/destroy_after_x_seconds.h"
#include "enemies/shooters/fire_pillar_attack.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/resources/resource_cache.h"
#include "framework/utils/ov_utils.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

constexpr int TERRAIN = 10;

class FirePillarTest : public test::EnemyActionTest {
protected:
  /// A ledge high above the room's floor, its top at y = 10 from x = 3.5 to 6.5: three pillars' room.
  FirePillarTest() { Box("ledge", {5, 9.5f, 0}, {3, 1, 1}, TERRAIN); }

  /// The shipped row at `at`, facing right or left, started.
  FirePillarAttack& Row(engine::Vec2 at, bool right = true) {
    const auto asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/skel_guard_fire_pillars.json");
    EXPECT_TRUE(asset);
    engine::SceneObject* copy = engine::Instantiate(asset, {at.x, at.y, 0}, engine::Quat::Identity());
    if (!right) copy->GetTransform().SetRight({-1, 0, 0});
    FirePillarAttack& row = *copy->GetComponent<FirePillarAttack>();
    row.AttackFinished.Add(m_finished, &FinishCount::On);
    m_row = engine::Ref<FirePillarAttack>(&row);
    row.StartAttack();
    return row;
  }

  /// Where the live pillars stand, in the order they went up.
  static std::vector<float> PillarXs() {
    std::vector<float> xs;
    for (DestroyAfterXSeconds* p : OvUtils::FindObjectsOfType<DestroyAfterXSeconds>()) {
      if (p->Object().Name().rfind("SkelGuardFirePillar(Clone)", 0) == 0) xs.push_back(p->GetTransform().Position().x);
    }
    return xs;
  }

  struct FinishCount : Trackable {
    void On() { ++n; }
    int n = 0;
  };

  engine::Ref<FirePillarAttack> m_row;
  FinishCount m_finished;
};

TEST_F(FirePillarTest, ARowStopsAtTheGapThenFinishesAndIsGone) {
  Row({4, 10.1f});
  EXPECT_EQ(PillarXs(), (std::vector<float>{4}));   // the first at once
  Wait(0.31f);
  EXPECT_EQ(PillarXs(), (std::vector<float>{4, 5}));
  Wait(0.3f);
  EXPECT_EQ(PillarXs(), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(m_finished.n, 0);
  Wait(0.3f);   // the fourth spot is past the ledge's end
  EXPECT_EQ(PillarXs().size(), 3u);
  EXPECT_EQ(m_finished.n, 1);
  Step();
  EXPECT_EQ(m_row.Get(), nullptr);
  Wait(1.0f);   // the pillars go by themselves
  EXPECT_TRUE(PillarXs().empty());
}

TEST_F(FirePillarTest, ARowFacingLeftGoesLeftAndOneWithoutGroundAtItsStartPlacesNoneAndFinishesAtOnce) {
  Row({6, 10.1f}, false);
  Wait(0.7f);
  EXPECT_EQ(PillarXs(), (std::vector<float>{6, 5, 4}));

  m_finished.n = 0;
  Row({8, 10.1f});
  EXPECT_EQ(m_finished.n, 1);
  EXPECT_EQ(PillarXs().size(), 3u);   // only the first row's
}

TEST_F(FirePillarTest, APauseHoldsTheRow) {
  Row({4, 10.1f});
  SetPaused(true);
  Step(60);
  EXPECT_EQ(PillarXs().size(), 1u);
  SetPaused(false);
  Wait(0.31f);
  EXPECT_EQ(PillarXs().size(), 2u);
}

TEST_F(FirePillarTest, TheGuardRaisesARowInItsFacingUnderTheRoomAndEndsWithIt) {
  Options o;
  o.at = {0, 1};
  Npc& guard = ArmEnemy(R"({"type": "SkelGuardAttackAction", "fields": {"spawnPointOrigin": {"var": "point"},
      "firePillarTemplate": "templates/enemies/skel_guard_fire_pillars.json"}})", {}, o, {"point"});
  SetObject(guard, "point", &Point("SpawnPoint", {6, 10.1f}));
  guard.GetTransform().SetRight({-1, 0, 0});
  Go(guard);
  const engine::Transform& room = m_room->GetTransform();
  ASSERT_EQ(room.ChildCount(), 2u);   // the row and its first pillar
  EXPECT_NE(room.Child(0).Object().GetComponent<FirePillarAttack>(), nullptr);
  Wait(0.5f);
  EXPECT_EQ(StateOf(guard), "Run");
  EXPECT_EQ(PillarXs(), (std::vector<float>{6, 5}));
  Wait(0.4f);
  EXPECT_EQ(PillarXs(), (std::vector<float>{6, 5, 4}));
  EXPECT_EQ(StateOf(guard), "FINISHED");
}

}  // namespace
}  // namespace game
