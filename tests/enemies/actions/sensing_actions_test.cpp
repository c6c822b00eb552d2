// The enemy's facing and its tests of where the hero is: ray fans, rays, the radius test, side questions.
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "enemies/actions/sensing/quib_raycast_actions.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

/// The heights the fans' rays started at this frame, and the one height that hits.
struct RayRecord {
  // Kept in casting order, so comparing the whole list also checks the direction of the fan and
  // where it stopped.
  std::vector<float> heights;
  // Empty means that no ray hits, whatever its height.
  std::optional<float> hitAt;
  // The height is recorded before the answer is worked out, so the ray that hits is in the list
  // too: a hit at 4 in a fan from 3 leaves {3, 4}.
  bool Cast(engine::Vec3 origin) {
    heights.push_back(origin.y);
    return hitAt.has_value() && std::fabs(origin.y - *hitAt) < 1e-4f;
  }
};
// The actions are built from the graph by type name, so a test has no handle on them; this one
// static record is how the test and its actions meet.
RayRecord& Rays() {
  static RayRecord record;
  return record;
}

// Replaces only the cast itself, so the base class still works out how many rays to send and from
// where. Direction, length and mask are dropped here; the tests with real colliders further down
// cover those.
class RecordedHeightRays final : public QuibRaycastWithHeightAction {
protected:
  bool CastRay(engine::Vec3 origin, engine::Vec3, float, std::uint32_t) override { return Rays().Cast(origin); }
};
// The same hook on the terrain fan, which spaces its rays differently, so both spacings can be
// checked against one record.
class RecordedTerrainRays final : public TerrainAndCollideDoodadRaycastWithHeightAction {
protected:
  bool CastRay(engine::Vec3 origin, engine::Vec3, float, std::uint32_t) override { return Rays().Cast(origin); }
};

class SensingActionsTest : public test::EnemyActionTest {
protected:
  // The names registered here are the "type" strings in the graphs below, so they have to be known
  // before a test builds its first enemy.
  SensingActionsTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    registry.AddAction<RecordedHeightRays>("RecordedHeightRays");
    registry.AddAction<RecordedTerrainRays>("RecordedTerrainRays");
    // The record is static and outlives the fixture, so what an earlier test left in it has to be
    // cleared.
    Rays() = {};
  }
};

// The fan is centred on the enemy: at y 4 with height 2 it starts at 4 - 2/2 = 3. The plain fan
// steps by height/(n-1), so 3 rays start at 3, 4 and 5. The terrain fan steps by height/n, so 2
// rays start at 3 and 4 and none reaches the top at 5.
TEST_F(SensingActionsTest, HeightFansCastFromTheBottomUpAndStopAtTheFirstHit) {
  // The enemy's movement object stands at y 4.
  struct Case {
    const char* name;
    const char* type;
    float height;
    int rays;
    std::optional<float> hitAt;
    // The starting heights expected, in casting order; it is shorter than the ray count when a hit
    // ends the fan early.
    std::vector<float> cast;
    bool hit;
  };
  const Case cases[] = {
      {"no height: one ray", "RecordedHeightRays", 0, 3, {}, {4}, false},
      {"height 2, 3 rays", "RecordedHeightRays", 2, 3, {}, {3, 4, 5}, false},
      {"height 2, 3 rays, the middle one hits", "RecordedHeightRays", 2, 3, 4.0f, {3, 4}, true},
      {"height 2, 1 ray: at the bottom", "RecordedHeightRays", 2, 1, 3.0f, {3}, true},
      {"height 2, no rays: a miss", "RecordedHeightRays", 2, 0, 4.0f, {}, false},
      {"terrain, height 2, 2 rays: steps of height/n", "RecordedTerrainRays", 2, 2, {}, {3, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MachineJournal().clear();
    Options o;
    o.at = {4, 4};
    // The numbers are spliced into the JSON as text; std::to_string writes a float as 2.000000,
    // which is still a valid number there.
    Npc& npc = RunEnemy(std::string(R"({"type": ")") + c.type + R"(", "fields": {"height": )" +
                            std::to_string(c.height) + R"(, "rayCount": )" + std::to_string(c.rays) +
                            R"(, "successEvent": "hit", "failEvent": "miss"}})",
                        {"hit", "miss"}, o);
    // Cleared after the enemy is built, so the list holds only what the single step below casts.
    // The hit height has to be set after this, because the reset empties it as well.
    Rays() = {};
    Rays().hitAt = c.hitAt;
    Step();
    EXPECT_EQ(Rays().heights, c.cast);
    EXPECT_EQ(StateOf(npc), c.hit ? "hit" : "miss");
    // The step after the destroy gives the engine a frame before the next case puts its enemy on
    // the same spot.
    engine::Destroy(&npc.Object());
    Step();
  }
}

// An outcome whose event is not set leaves the enemy in Run, where the action goes on looking.
// That is why a hit with only failEvent stays in Run just as a miss with no events does.
TEST_F(SensingActionsTest, AMissSendsTheFailEventOnlyWhenOneIsSetAndTheTestRepeatsEveryFrame) {
  struct Case {
    const char* name;
    const char* events;
    bool hits;
    const char* state;
  };
  const Case cases[] = {{"a miss with only failEvent", R"("failEvent": "miss")", false, "miss"},
                        {"a hit with only failEvent", R"("failEvent": "miss")", true, "Run"},
                        {"a miss with neither", "", false, "Run"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.at = {4, 4};
    Npc& npc = RunEnemy(std::string(R"({"type": "RecordedHeightRays", "fields": {)") + c.events + "}}", {"miss"}, o);
    Rays() = {};
    // No height is set, so the one ray starts at the enemy's own y of 4, and this makes it hit.
    if (c.hits) Rays().hitAt = 4.0f;
    Step(3);
    EXPECT_EQ(StateOf(npc), c.state);
    // Wrapped in a std::string because comparing two char pointers would compare addresses, not
    // text.
    if (std::string(c.state) == "Run") {
      // Three steps and one ray each; after an event had moved the enemy out of Run, the count
      // would say nothing about repeating.
      EXPECT_EQ(Rays().heights.size(), 3u);   // one look a frame
    }
    engine::Destroy(&npc.Object());
    Step();
  }
}

// The hero is 5 units to the right of the enemy, so a ray of length 4 ends at x 8, short of him.
// The block's near face is at x 6.5 and it spans y 2.5 to 5.5, so both rays of the two-ray terrain
// fan, at y 3 and 4, meet it.
TEST_F(SensingActionsTest, RaysSeeTheHerosHitBoxesOrTheTerrainByTheirMasks) {
  struct Case {
    const char* name;
    const char* action;
    int blockLayer;   // a 1 × 3 box at x 7 on this layer; 0 for none
    bool hit;
  };
  const Case cases[] = {
      {"the hero's hit box in reach", R"({"type": "QuibRaycastAction", "fields": {"direction": "right",
        "successEvent": "hit", "failEvent": "miss"}})", 0, true},
      {"the hero's hit box out of reach", R"({"type": "QuibRaycastAction", "fields": {"direction": "right",
        "distance": 4, "successEvent": "hit", "failEvent": "miss"}})", 0, false},
      {"the hero out of reach of an unlimited ray turned left", R"({"type": "QuibRaycastAction", "fields": {
        "direction": "left", "isDistanceInfinite": true, "successEvent": "hit", "failEvent": "miss"}})", 0, false},
      {"terrain rays do not see the hero", R"({"type": "TerrainAndCollideDoodadRaycastWithHeightAction",
        "fields": {"direction": "right", "successEvent": "hit", "failEvent": "miss"}})", 0, false},
      {"terrain rays see a colliding level object", R"({"type": "TerrainAndCollideDoodadRaycastWithHeightAction",
        "fields": {"direction": "right", "height": 2, "rayCount": 2, "successEvent": "hit", "failEvent": "miss"}})",
       16, true},
      {"terrain rays see terrain", R"({"type": "TerrainAndCollideDoodadRaycastWithHeightAction",
        "fields": {"direction": "right", "successEvent": "hit", "failEvent": "miss"}})", 10, true},
  };
  // One hero serves all the cases, so the terrain rays that must miss have him in their path.
  test::HeroAtPoint& hero = MakeHeroAt({9, 4});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* block = nullptr;
    if (c.blockLayer != 0) {
      // Layer, position and collider are set while the object is asleep, so it wakes complete.
      block = &m_engine.CreateObjectAsleep("Block");
      block->SetLayer(c.blockLayer);
      block->GetTransform().SetPosition({7, 4, 0});
      block->AddComponent<engine::BoxCollider>().SetSize({1, 3, 1});
      m_engine.WakeTree(*block);
    }
    Options o;
    o.at = {4, 4};
    Npc& npc = RunEnemy(c.action, {"hit", "miss"}, o);
    Step();
    EXPECT_EQ(StateOf(npc), c.hit ? "hit" : "miss");
    engine::Destroy(&npc.Object());
    if (block != nullptr) engine::Destroy(block);
    Step();
  }
  (void)hero;
}

// The edge cases fix the comparisons: a hero at the same x is not on the right, while a hero at
// the same height counts as above. A hero 3 units away is within the default radius but outside a
// radius of 2. An answer whose event is unset ends the state as FINISHED.
TEST_F(SensingActionsTest, TheSideTestsAnswerWhereTheHeroIs) {
  struct Case {
    const char* name;
    const char* action;
    engine::Vec2 hero;   // the enemy stands at (4, 4)
    const char* answer;
  };
  const Case cases[] = {
      {"radius, right side, hero 3 to the left", R"({"type": "NpcQuibRadiusCastAction", "fields": {"direction":
        "right", "successEvent": "yes", "failEvent": "no"}})", {1, 4}, "no"},
      {"radius, any side, hero 3 to the left", R"({"type": "NpcQuibRadiusCastAction", "fields": {"direction":
        "none", "successEvent": "yes", "failEvent": "no"}})", {1, 4}, "yes"},
      {"radius, right side, hero 3 to the right", R"({"type": "NpcQuibRadiusCastAction", "fields": {"direction":
        "right", "successEvent": "yes", "failEvent": "no"}})", {7, 4}, "yes"},
      {"radius, any side, hero outside", R"({"type": "NpcQuibRadiusCastAction", "fields": {"direction":
        "none", "radius": 2, "successEvent": "yes", "failEvent": "no"}})", {1, 4}, "no"},
      {"radius, success unset", R"({"type": "NpcQuibRadiusCastAction", "fields": {"direction": "none",
        "failEvent": "no"}})", {1, 4}, "FINISHED"},
      {"on the right, hero straight above", R"({"type": "NpcIsQuibOnTheRightAction", "fields": {"yesEvent": "yes",
        "noEvent": "no"}})", {4, 7}, "no"},
      {"on the right, hero right", R"({"type": "NpcIsQuibOnTheRightAction", "fields": {"yesEvent": "yes",
        "noEvent": "no"}})", {5, 4}, "yes"},
      {"above, equal heights", R"({"type": "NpcIsQuibAboveAction", "fields": {"quibIsAboveEvent": "yes",
        "quibIsBelowEvent": "no"}})", {1, 4}, "yes"},
      {"above, hero lower", R"({"type": "NpcIsQuibAboveAction", "fields": {"quibIsAboveEvent": "yes",
        "quibIsBelowEvent": "no"}})", {1, 3}, "no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HeroAtPoint& hero = MakeHeroAt(c.hero);
    Options o;
    o.at = {4, 4};
    Npc& npc = RunEnemy(c.action, {"yes", "no"}, o);
    Step();
    EXPECT_EQ(StateOf(npc), c.answer);
    engine::Destroy(&npc.Object());
    // Each case places its own hero, so the last one has to go or the next enemy would have two to
    // choose from.
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(SensingActionsTest, TheRadiusTestWithoutAHeroWarnsAndAnswersNothing) {
  // Created before the enemy, so a warning given while it starts up is caught as well.
  engine::test::LogCapture log;
  Npc& npc = RunEnemy(R"({"type": "NpcQuibRadiusCastAction", "fields": {"direction": "none", "successEvent": "yes",
                         "failEvent": "no"}})", {"yes", "no"});
  Step();
  // Neither event is sent: having no hero is not the same as a hero out of range, which would
  // answer "no".
  EXPECT_EQ(StateOf(npc), "Run");
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Cannot find quib."));
}

TEST_F(SensingActionsTest, TheHerosFacingIsReadFromHisFormsArt) {
  struct Case {
    const char* fields;
    bool heroFacesRight;
    const char* answer;
  };
  // A hero facing left with only yesEvent set has no event to send, so that case ends in FINISHED.
  const Case cases[] = {{R"("noEvent": "no")", false, "no"},
                        {R"("yesEvent": "yes")", false, "FINISHED"},
                        {R"("yesEvent": "yes", "noEvent": "no")", true, "yes"}};
  Quib& hero = Spawn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    hero.quibMovementController()->facingRight = c.heroFacesRight;
    // Gives the hero's art a frame to follow the flag before the enemy asks about it.
    Step();
    Npc& npc = RunEnemy(std::string(R"({"type": "IsQuibFacingRightAction", "fields": {)") + c.fields + "}}",
                        {"yes", "no"});
    // Checked without a step in between: the answer is already given when RunEnemy returns.
    EXPECT_EQ(StateOf(npc), c.answer);
    engine::Destroy(&npc.Object());
    Step();
  }
}

TEST_F(SensingActionsTest, FacingActionsTurnTheFlagOrTheWholeEnemy) {
  struct Case {
    const char* name;
    const char* action;
    engine::Vec2 hero;   // the enemy stands at (4, 4), facing right
    float rightX;
    bool facingRight;
  };
  const Case cases[] = {
      {"turn toward a hero on the left", R"({"type": "NewNpcFaceQuibAction"})", {1, 4}, -1, true},
      {"no turn toward a hero on the right", R"({"type": "NewNpcFaceQuibAction"})", {6, 4}, 1, true},
      {"flag toward a hero on the left", R"({"type": "NpcFaceQuibAction"})", {1, 4}, 1, false},
      {"flag toward a hero straight above", R"({"type": "NpcFaceQuibAction"})", {4, 6}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HeroAtPoint& hero = MakeHeroAt(c.hero);
    Options o;
    o.at = {4, 4};
    Npc& npc = RunEnemy(c.action, {}, o);
    // Set after the enemy is built, so a false flag at the end must have been written during the
    // two steps that follow.
    npc.movementController()->facingRight = true;
    Step(2);
    EXPECT_NEAR(npc.GetTransform().Right().x, c.rightX, 1e-5f);
    EXPECT_EQ(npc.movementController()->facingRight, c.facingRight);
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

}  // namespace
}  // namespace game
