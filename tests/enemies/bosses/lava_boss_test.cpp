// The lava boss's actions: the phase by half health, the meteor shower timed on the game clock and owned
// by the boss, and the push blocks dropped at either side.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/damage_data.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "enemies/core/npc.h"
#include "engine/core/engine.h"
#include "engine/core/util/random.h"
#include "framework/utils/ov_utils.h"
#include "objects/hazards/falling_meteor.h"
#include "objects/platforms/push_block.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Action tests arm a fresh boss whose graph holds just the action under test, while the last test
// places the shipped boss with its own graph. Meteors and blocks are found by searching the whole
// scene, so a test that builds several bosses in turn destroys what the last one dropped before it
// counts again.
class LavaBossTest : public test::ShippedEnemyTest {
protected:
  /// A boss at (0, 1) running `actions` on "go", with bounds at x −6 and 6 and a spawn height high enough
  /// that no meteor lands while a test watches; "phase1", "phase2" and "leave" are noted.
  Npc& Boss(const std::string& actions) {
    Npc& npc = ArmEnemy(actions, {"phase1", "phase2", "leave"}, Options{"Bombee", {0, 1}}, {"left", "right", "height"});
    // The actions read these three points through the graph variables left, right and height, so
    // they are set before any test sends "go".
    SetObject(npc, "left", &Point("Left", {-6, 2}));
    SetObject(npc, "right", &Point("Right", {6, 2}));
    SetObject(npc, "height", &Point("Height", {0, 60}));
    // Tests compare the whole journal with a single entry, so notes from the setup must not stay
    // in it.
    test::MachineJournal().clear();
    return npc;
  }
  static std::vector<FallingMeteor*> Meteors() {
    // The scene search can also return meteors without a template type, and those are not counted
    // as dropped.
    std::vector<FallingMeteor*> live;
    for (FallingMeteor* m : OvUtils::FindObjectsOfType<FallingMeteor>())
      if (m->templateType() != nullptr) live.push_back(m);
    return live;
  }
  /// Game seconds after "go" at which each meteor appeared, over `seconds` of 0.05 s frames.
  std::vector<float> MeteorTimes(Npc& boss, float seconds) {
    // Sent without a step, so the first frame of the loop ends 0.05 s after the start.
    MachineOf(boss).SendEvent("go");
    std::vector<float> times;
    std::size_t seen = 0;
    // At 8 seconds this makes 160 frames.
    for (int frame = 1; frame <= static_cast<int>(seconds / 0.05f); ++frame) {
      Step(1, 0.05);
      // Meteors are told apart by count alone: with two seen and three found, one new time is
      // noted. A meteor that vanished meanwhile would hide a later one, which is why the spawn
      // height is so great.
      for (std::size_t n = Meteors().size(); seen < n; ++seen) times.push_back(0.05f * static_cast<float>(frame));
    }
    return times;
  }
};

// Extra fields are spliced in after a comma; an empty string adds neither, which leaves the action
// on its own defaults for delay, interval and duration.
std::string Shower(const std::string& fields) {
  return R"({"type": "LavaBossMeteorAttackAction", "fields": {"meteorTemplate": "templates/objects/falling_meteor.json",
      "leftBound": {"var": "left"}, "rightBound": {"var": "right"}, "spawnHeight": {"var": "height"})" +
         (fields.empty() ? "" : ", " + fields) + "}}";
}

TEST_F(LavaBossTest, ThePhaseIsTheFirstAboveHalfHealthAndTheSecondFromHalfDown) {
  struct Case {
    float health;   // of 8
    const char* fields;
    const char* noted;   // empty: finished
  };
  // The boundary belongs to the second phase: 4.5 of 8 is still the first, 4 is the second. When
  // the event for the current phase is left out, the action finishes instead of sending the other
  // one.
  const Case cases[] = {{8, R"("phase1Event": "phase1", "phase2Event": "phase2")", "phase1"},
                        {4.5f, R"("phase1Event": "phase1", "phase2Event": "phase2")", "phase1"},
                        {4, R"("phase1Event": "phase1", "phase2Event": "phase2")", "phase2"},
                        {1, R"("phase1Event": "phase1", "phase2Event": "phase2")", "phase2"},
                        {1, R"("phase1Event": "phase1")", "FINISHED"},
                        {8, R"("phase2Event": "phase2")", "FINISHED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + " " + c.fields);
    Npc& boss = Boss(std::string(R"({"type": "CheckLavaBossPhaseAction", "fields": {)") + c.fields + "}}");
    // The maximum is set first, because the current health is judged as a share of it.
    boss.healthController()->Init(8);
    boss.healthController()->SetCurrentHealth(c.health);
    Go(boss);
    // Comparing the full list also fails on a second event, not just on a wrong one.
    EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{c.noted});
    engine::DestroyNow(&boss.Object());
  }
}

TEST_F(LavaBossTest, TheShowerDropsAMeteorEachIntervalAfterTheDelayWhileItsDurationLasts) {
  struct Case {
    const char* what;
    std::string fields;
    std::vector<float> times;   // game seconds after the start
    int warnings;
  };
  // By default the first drop comes at about 2.05 s and the others 0.9 s apart: 2.05 + 5 × 0.9 =
  // 6.55. A seventh would fall at 7.45, inside the 8 s watched, so its absence shows that the
  // duration has ended. An interval of 0 or less gives one meteor and one warning.
  const Case cases[] = {
      {"the defaults", "", {2.05f, 2.95f, 3.85f, 4.75f, 5.65f, 6.55f}, 0},
      {"no duration", R"("delay": 0, "duration": 0)", {}, 0},
      {"a duration just above 0", R"("delay": 0, "duration": 0.01)", {0.05f}, 0},
      {"no interval", R"("delay": 0, "interval": 0)", {0.05f}, 1},
      {"a negative interval", R"("delay": 0, "interval": -1)", {0.05f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    Npc& boss = Boss(Shower(c.fields));
    const std::vector<float> times = MeteorTimes(boss, 8.0f);
    // Stops here on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(times.size(), c.times.size());
    // The tolerance is one 0.05 s frame and a little for rounding.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 0.051f) << i;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    if (c.warnings > 0) {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "LavaBossMeteorAttackAction.interval"));
    }
    for (FallingMeteor* m : Meteors()) {
      EXPECT_EQ(m->targetLayerMask, engine::LayerMask::Of(9));
      const float x = m->GetTransform().Position().x;
      EXPECT_TRUE(x >= -6.0f && x <= 6.0f) << x;
      // A meteor left alive would be counted as the first of the next case.
      engine::DestroyNow(&m->Object());
    }
    engine::DestroyNow(&boss.Object());
    Step();
  }
}

TEST_F(LavaBossTest, AShowerRunsOnAfterItsStateIsLeftAndAPauseHoldsIt) {
  Npc& boss = Boss(Shower(R"("delay": 0.5)"));
  MachineOf(boss).SendEvent("go");
  Step();
  // Left before the 0.5 s delay is over, so every meteor counted below falls after the state has
  // gone.
  MachineOf(boss).SendEvent("leave");
  Step();
  Wait(0.6f);
  EXPECT_EQ(Meteors().size(), 1u);
  SetPaused(true);
  Step(180);   // three seconds of frames; the game clock stands
  EXPECT_EQ(Meteors().size(), 1u);
  SetPaused(false);
  // With drops at about 0.5, 1.4, 2.3, 3.2, 4.1 and 5.0 s, some 5.6 s of game time gives six. Had
  // the pause counted, its three seconds would have brought drops during the check above.
  Wait(5.0f);
  EXPECT_EQ(Meteors().size(), 6u);
}

TEST_F(LavaBossTest, PushBlocksFallAtBothSidesOverASeededRun) {
  // The side is drawn at random; a fixed seed makes the twelve draws repeat from run to run.
  engine::Engine::Current().Service<engine::Random>().SetSeed(7);
  int left = 0, right = 0;
  for (int i = 0; i < 12; ++i) {
    Npc& boss = Boss(R"({"type": "LavaBossSpawnPushBlockAction", "fields": {"pushBlockTemplate": "templates/objects/push_block.json",
        "leftBound": {"var": "left"}, "rightBound": {"var": "right"}, "spawnHeight": {"var": "height"}}})");
    Go(boss);
    EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{"FINISHED"});
    for (PushBlock* b : OvUtils::FindObjectsOfType<PushBlock>()) {
      if (b->templateType() == nullptr) continue;
      const engine::Vec3 at = b->GetTransform().Position();
      EXPECT_NEAR(at.y, 60.0f, 0.5f);
      (at.x < 0 ? left : right) += 1;
      // A block falls exactly at one of the bounds, unlike a meteor, which may fall anywhere
      // between them.
      EXPECT_FLOAT_EQ(std::fabs(at.x), 6.0f);
      engine::DestroyNow(&b->Object());
    }
    engine::DestroyNow(&boss.Object());
    Step();
  }
  EXPECT_EQ(left + right, 12);
  // Twelve blocks on one side would satisfy the total, so each side is checked too.
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

// The whole fight on the shipped template and graph: showers over its span from the start, push blocks
// only once its health is halved, and it dies under the hero's hits.
TEST_F(LavaBossTest, TheShippedBossRainsMeteorsThenAddsPushBlocksFromHalfHealthUntilItDies) {
  engine::Engine::Current().Service<engine::Random>().SetSeed(3);
  engine::test::LogCapture log;
  test::HeroAtPoint& hero = MakeHeroAt({-16, 1});   // clear of the meteors' span
  Npc& boss = Place("bosses/LavaBoss", {0, 1.7f});
  // The boss's object may be gone once its death completes, so this reference is tested before
  // boss is touched, in the loop and after it.
  const engine::Ref<Npc> alive(&boss);
  std::vector<std::string> states;
  std::set<const FallingMeteor*> falling;
  int meteors = 0, meteorsBeforeHalf = 0, blocks = 0, blocksBeforeHalf = 0;
  float lowestMeteorX = 0, highestMeteorX = 0;
  std::set<const PushBlock*> dropped;
  // 7200 frames leave room for 17 hits at one every 420 frames; a boss that survives them fails
  // below instead of hanging the test.
  for (int frame = 0; frame < 60 * 120 && alive.Get() != nullptr && !boss.completelyDead(); ++frame) {
    const std::string state = StateOf(boss);
    if (states.empty() || states.back() != state) states.push_back(state);
    // Read before this frame's hit and step, so new meteors and blocks are booked under the health
    // the frame began with.
    const bool aboveHalf = boss.healthController()->currentHealth() > 4;
    std::set<const FallingMeteor*> now;
    for (FallingMeteor* m : Meteors()) {
      if (!m->Object().IsActiveInHierarchy()) continue;
      now.insert(m);
      if (falling.count(m) != 0) continue;
      ++meteors;
      meteorsBeforeHalf += aboveHalf ? 1 : 0;
      EXPECT_EQ(m->targetLayerMask, engine::LayerMask::Of(9));
      lowestMeteorX = std::min(lowestMeteorX, m->GetTransform().Position().x);
      highestMeteorX = std::max(highestMeteorX, m->GetTransform().Position().x);
    }
    // Only the last frame's active meteors are remembered, so one that goes inactive and returns
    // counts as a new drop.
    falling = now;
    for (PushBlock* b : OvUtils::FindObjectsOfType<PushBlock>()) {
      // The insert comes last, so a block enters the set only once it is active, and is then
      // counted a single time however long it lies there.
      if (b->templateType() == nullptr || !b->Object().IsActiveInHierarchy() || !dropped.insert(b).second) continue;
      ++blocks;
      blocksBeforeHalf += aboveHalf ? 1 : 0;
      EXPECT_FLOAT_EQ(std::fabs(b->GetTransform().Position().x), 11.0f);
    }
    // A hit every seven seconds: a shower and its wait between hits.
    if (frame % 420 == 419 && !boss.isDying()) boss.hitBox()->TakeDamage(DamageData(&hero, 1.0f));
    Step();
  }
  // The path through the states is printed with any failure below.
  std::string story;
  for (const std::string& st : states) story += st + " ";
  SCOPED_TRACE(story);
  EXPECT_TRUE(alive.Get() == nullptr || boss.completelyDead());
  EXPECT_EQ(states.back(), "Death");
  EXPECT_GE(meteorsBeforeHalf, 6);
  EXPECT_GT(meteors, meteorsBeforeHalf);
  EXPECT_LT(lowestMeteorX, -5.0f);   // spread over the span, not stacked at the boss
  EXPECT_GT(highestMeteorX, 5.0f);
  EXPECT_EQ(blocksBeforeHalf, 0);
  EXPECT_GE(blocks, 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: LavaBoss"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game
