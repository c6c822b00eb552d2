// The shipped hero in his swimming sub-machine, over a stub water whose surface the test sets.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "engine/physics/box_collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/actions/agile_quib_water_actions.h"
#include "hero/actions/block_quib_water_actions.h"
#include "hero/i_room_water.h"
#include "core/combat/hit_box.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_stats.h"
#include "hero/status_effect_controller.h"
#include "tests/hero/hero_room_fixture.h"

namespace game {
namespace {

/// A water whose top the test sets: a trigger box on the water layer from y = -20 up to `level`.
struct WaterStub final : engine::Component, IRoomWater {
  void Awake() override {
    Object().SetLayer(4);
    m_box = &Object().AddComponent<engine::BoxCollider>();
    m_box->SetIsTrigger(true);
    SetLevel(level);
    IRoomWater::SetCurrent(*this);
  }
  void OnDestroy() override { IRoomWater::ClearCurrent(*this); }
  void SetLevel(float value) {
    level = value;
    m_box->SetSize({40.0f, level + 20.0f, 1.0f});
    m_box->SetCenter({0.0f, (level - 20.0f) / 2.0f, 0.0f});
  }
  float waterLevel() const override { return level; }
  engine::BoxCollider* boxCollider() const override { return m_box; }
  float level = 1.0f;

private:
  engine::BoxCollider* m_box = nullptr;
};

class SwimTest : public test::HeroRoomTest {
protected:
  /// The hero at `level`, in the water whose top is `waterTop`, swimming.
  void SpawnSwimming(int level, float waterTop) {
    Spawn(level);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Water");
    m_water = &o.AddComponent<WaterStub>();
    m_water->level = waterTop;
    m_engine.WakeTree(o);
    Movement().EnterWater();
    Step();
  }
  std::string Path() { return Movement().StatePath(); }
  float Y() { return HeroController().position().y; }
  float WaterGravityTerm() { return m_quib->statusEffectController()->gravityModifier(); }
  /// Puts the surface `depth` above the hero's centre.
  void SetDepth(float depth) { m_water->SetLevel(Y() + depth); }
  engine::fsm::Machine* Sub() { return Machine().ActiveSubMachine(); }

  WaterStub* m_water = nullptr;
};

TEST_F(SwimTest, TheFirstFormSinksALittleThenRisesToBobAtTheSurface) {
  SpawnSwimming(1, 0.6f);
  EXPECT_EQ(Path(), "Swim/Q1Walk");
  ASSERT_TRUE(StepUntil([&] { return Path() == "Swim/Q1Surface"; }, 120));
  EXPECT_FLOAT_EQ(WaterGravityTerm(), 0.0f) << "the bob's key -1 takes gravity to 0";

  // Pulled toward the surface + 0.2 by 6 x the frame's game time of the gap each frame.
  m_water->SetLevel(0.9f);
  for (int i = 0; i < 3; ++i) {
    const float before = Y();
    Step();
    const float share = std::min(6.0f * GameTime::deltaTime(), 1.0f);
    EXPECT_NEAR(Y() - before, (1.1f - before) * share, 2e-3f) << "frame " << i;
  }
  // Held deeper than 0.5 he is sent back to paddle.
  SetDepth(0.7f);
  Step(2);
  EXPECT_EQ(Path(), "Swim/Q1Walk");
  EXPECT_LT(WaterGravityTerm(), 0.0f) << "the walk's key -1.8 makes him rise";
}

TEST_F(SwimTest, TheFirstFormHopsOutOnlyNearTheSurface) {
  struct Case {
    float depth;
    bool hops;
  };
  for (const Case c : {Case{0.9f, true}, Case{1.1f, false}}) {
    SCOPED_TRACE(c.depth);
    SpawnSwimming(1, 0.6f);
    ASSERT_TRUE(StepUntil([&] { return Path() == "Swim/Q1Surface"; }, 120));
    SetDepth(c.depth);
    Hold({ButtonCode::Jump});
    Step();
    Hold({});
    EXPECT_EQ(State() == "JumpUp", c.hops) << Path();
    if (m_water != nullptr) engine::DestroyNow(&m_water->Object());
    engine::DestroyNow(&m_quib->Object());
    Step();
  }
}

TEST_F(SwimTest, FormChangesSwapTheWaterStatesAndTheBruiserLeavesTheWater) {
  struct Case {
    const char* name;
    int from;
    int to;
    const char* path;   // none: out of the water
    float gravity;      // the hero's gravity modifier afterwards
    const char* startPath = nullptr;
  };
  // The bob holds two first-form actions, and both hear the change: only the first one's "level"
  // counts, so the Agile form stays in A2Idle instead of being sent straight back.
  const Case cases[] = {
      {"first to Agile", 1, 2, "Swim/A2Idle", 1.0f},
      {"first to Agile from the bob", 1, 2, "Swim/A2Idle", 1.0f, "Swim/Q1Surface"},
      {"Agile to first", 2, 1, "Swim/Q1Walk", -0.8f},   // the water walk rises
      {"first to Bruiser", 1, 3, nullptr, 1.0f},
      {"Agile to Bruiser", 2, 3, nullptr, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnSwimming(c.from, 0.6f);
    if (c.startPath != nullptr) ASSERT_TRUE(StepUntil([&] { return Path() == c.startPath; }, 120));
    else Step(5);
    m_quib->stats()->SetLevel(c.to);
    Step(2);
    if (c.path != nullptr) EXPECT_EQ(Path(), c.path);
    else EXPECT_NE(State(), "Swim") << Path();
    EXPECT_NEAR(WaterGravityTerm(), c.gravity, 1e-5f) << "no first-form water key is left behind";
    engine::DestroyNow(&m_water->Object());
    engine::DestroyNow(&m_quib->Object());
    Step();
  }
}

TEST_F(SwimTest, TheAgileFormStrokesSinksAndRisesWithinItsCaps) {
  SpawnSwimming(2, 5.0f);
  HeroController().SetPosition({0.0f, 2.0f});
  ASSERT_EQ(Path(), "Swim/A2Idle");
  struct Case {
    const char* name;
    std::initializer_list<ButtonCode> held;
    float cap;
  };
  // Sinking settles at 3.5, or 6 with Down held.
  for (const Case& c : {Case{"sinking", {}, -3.5f}, Case{"diving", {ButtonCode::Down}, -6.0f}}) {
    SCOPED_TRACE(c.name);
    HeroController().SetPosition({0.0f, 3.0f});
    Movement().baseVelocity = {0.0f, 0.0f};
    Hold(c.held);
    float lowest = 0.0f;
    for (int i = 0; i < 60 && Y() > 1.2f; ++i) {
      Step();
      lowest = std::min(lowest, Movement().baseVelocity.y);
    }
    EXPECT_NEAR(lowest, c.cap, 1e-4f);
  }
  // A stroke adds 8 up; the rise is capped at 8 from the next frame on.
  Hold({});
  HeroController().SetPosition({0.0f, 3.0f});
  Movement().baseVelocity = {0.0f, -2.0f};
  Hold({ButtonCode::Jump});
  Step();
  EXPECT_NEAR(Movement().baseVelocity.y, 6.0f, 0.2f);
  Hold({});
  Step();
  Hold({ButtonCode::Jump});
  Step();
  Hold({});
  Step();
  EXPECT_FLOAT_EQ(Movement().baseVelocity.y, 8.0f);
}

TEST_F(SwimTest, RunDoublesTheAgileSwimAndItsLoop) {
  SpawnSwimming(2, 5.0f);
  HeroController().SetPosition({0.0f, 2.0f});
  struct Case {
    std::initializer_list<ButtonCode> held;
    float speedShare;   // of the walk speed
    float loopSpeed;
  };
  for (const Case& c : {Case{{ButtonCode::Right}, 0.66f, 1.0f}, Case{{ButtonCode::Right, ButtonCode::Run}, 1.32f, 2.0f}}) {
    SCOPED_TRACE(c.loopSpeed);
    Hold(c.held);
    Wait(1.0f);
    ASSERT_EQ(Path(), "Swim/A2Swim");
    EXPECT_NEAR(Movement().baseVelocity.x, c.speedShare * Movement().movementSpeed(), 1e-3f);
    EXPECT_FLOAT_EQ(m_quib->characterAnimation()->speed(), c.loopSpeed);
  }
  Hold({});
  Step(30);
  EXPECT_EQ(Path(), "Swim/A2Idle");
  EXPECT_FLOAT_EQ(m_quib->characterAnimation()->speed(), 1.0f) << "the loop's pace is given back";
}

TEST_F(SwimTest, TheAgileFormLeapsOutOnlyWithHisHeadAtTheSurface) {
  struct Case {
    const char* name;
    float headAboveSurface;
    bool leaps;
  };
  const Case cases[] = {{"head at the surface", 0.3f, true}, {"head below it", -0.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnSwimming(2, 5.0f);
    HeroController().SetPosition({0.0f, 2.0f});
    Step(2);
    m_water->SetLevel(HeroController().bounds().Max().y - c.headAboveSurface);
    Step();
    Hold({ButtonCode::Jump});
    Step();
    Hold({});
    EXPECT_EQ(State() == "JumpUp", c.leaps) << Path();
    engine::DestroyNow(&m_water->Object());
    engine::DestroyNow(&m_quib->Object());
    Step();
  }
}

TEST_F(SwimTest, TheWaterKnockBackPushesAwayFromTheHitAndFades) {
  struct Case {
    const char* name;
    float hitX;        // the hit's direction as the hero took it, 0 for none
    float swimX;       // his velocity when hit
    float firstPush;   // the push's sign
  };
  const Case cases[] = {
      {"hit from the left while swimming left", 1.0f, -2.0f, 1.0f},
      {"hit from the right while swimming right", -1.0f, 2.0f, -1.0f},
      {"no direction, swimming right", 0.0f, 2.0f, 1.0f},
      {"no direction, still", 0.0f, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnSwimming(2, 5.0f);
    HeroController().SetPosition({0.0f, 2.0f});
    Step(2);
    Movement().baseVelocity = {c.swimX, 0.0f};
    if (c.hitX != 0.0f) Movement().HitTaken({c.hitX, 0.3f});
    else Sub()->SendEvent("getHit");
    Step();
    ASSERT_EQ(Path(), "Swim/WaterHit");
    float most = 0.0f;   // the furthest he is pushed the expected way
    ASSERT_TRUE(StepUntil([&] {
      most = std::max(most, Movement().baseVelocity.x * c.firstPush);
      return Path() != "Swim/WaterHit";
    }, 120));
    EXPECT_GT(most, 0.5f);
    EXPECT_EQ(Path(), "Swim/A2Idle");
    EXPECT_LT(std::fabs(Movement().baseVelocity.x), 2.0f) << "the push faded";
    engine::DestroyNow(&m_water->Object());
    engine::DestroyNow(&m_quib->Object());
    Step();
  }
}

TEST_F(SwimTest, DevoInTheWaterChargesAndBlastsInsideTheSubMachine) {
  SpawnSwimming(2, 5.0f);
  HeroController().SetPosition({0.0f, 2.0f});
  Step(2);
  Hold({ButtonCode::Devo});
  Step();
  EXPECT_EQ(Path(), "Swim/WaterCharge");
  ASSERT_TRUE(StepUntil([&] { return m_quib->level() == 1; }, 200));
  Hold({});
  Step(3);
  EXPECT_EQ(State(), "Swim") << "still in the water";
  EXPECT_EQ(Path().rfind("Swim/Q1", 0), 0u) << Path();
}

/// Damage a hit box passed on to its owner.
struct DamageCount final : Trackable {
  void Got(IDoodad*, float amount) { total += amount; }
  float total = 0.0f;
};

TEST_F(SwimTest, ThePunchHitsEachTargetOnceAndCanBeFollowedAfterItsCancelTime) {
  SpawnSwimming(2, 5.0f);
  HeroController().SetPosition({0.0f, 2.0f});
  Step(2);
  test::NpcStub& enemy = MakeEnemy({1.0f, 2.0f});
  engine::SceneObject& o = engine::SceneObject::Create("enemy box", &enemy.Object());
  o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  HitBox& box = o.AddComponent<HitBox>();
  box.Init(&enemy);
  DamageCount damage;
  box.GotHit.Add(damage, &DamageCount::Got);

  Hold({ButtonCode::Action});
  Step();
  Hold({});
  ASSERT_EQ(Path(), "Swim/A2Punch");
  m_quib->animationController()->DispatchAnimationAttackHasHit(&box);
  m_quib->animationController()->DispatchAnimationAttackHasHit(&box);
  EXPECT_FLOAT_EQ(damage.total, 1.0f) << "one hit per target per punch";

  // Before the cancel time (0.2 s) Action does not start another punch; after it, it does.
  Step(3);
  Hold({ButtonCode::Action});
  Step();
  Hold({});
  m_quib->animationController()->DispatchAnimationAttackHasHit(&box);
  EXPECT_FLOAT_EQ(damage.total, 1.0f);
  Wait(0.2f);
  Hold({ButtonCode::Action});
  Step();
  Hold({});
  EXPECT_EQ(Path(), "Swim/A2Punch");
  m_quib->animationController()->DispatchAnimationAttackHasHit(&box);
  EXPECT_FLOAT_EQ(damage.total, 2.0f) << "a new punch hits again";
  ASSERT_TRUE(StepUntil([&] { return Path() != "Swim/A2Punch"; }, 60));
  EXPECT_EQ(Path(), "Swim/A2Idle");
  m_quib->animationController()->DispatchAnimationAttackHasHit(&box);
  EXPECT_FLOAT_EQ(damage.total, 2.0f) << "the punch stopped listening when it ended";
}

// A machine stopped while the hero swims runs no exit hook: without the clean-up of the stop, the
// first form would float on land and every restart would add a listener.
TEST_F(SwimTest, ManyEntriesAndAStoppedMachineLeaveOneListenerAndNoWaterKey) {
  SpawnSwimming(1, 0.6f);
  const std::size_t before = EventBus::instance().ListenerCount<QuibLevelChangeEvent>();
  for (int i = 0; i < 20; ++i) {
    Movement().ExitWater();
    Step();
    Movement().EnterWater();
    Step(i % 3 + 1);
    if (i == 10) {
      Machine().SetEnabled(false);
      Step();
      EXPECT_FLOAT_EQ(WaterGravityTerm(), 1.0f) << "the stop gave the water key back";
      Machine().SetEnabled(true);
      Step();
      Movement().EnterWater();
      Step();
    }
  }
  ASSERT_EQ(State(), "Swim");
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibLevelChangeEvent>(), before)
      << "one listener per running water action";
  Movement().ExitWater();
  Step();
  EXPECT_FLOAT_EQ(WaterGravityTerm(), 1.0f);
}

// A water gone under the bobbing hero (its room switched off) is read as none: he stays put.
TEST_F(SwimTest, TheBobHoldsStillWithoutAWater) {
  SpawnSwimming(1, 0.6f);
  ASSERT_TRUE(StepUntil([&] { return Path() == "Swim/Q1Surface"; }, 120));
  m_water->SetLevel(1.4f);
  engine::DestroyNow(&m_water->Object());
  m_water = nullptr;
  EXPECT_FLOAT_EQ(IRoomWater::depth(), 0.0f);
  const float y = Y();
  Step(10);
  EXPECT_NEAR(Y(), y, 1e-3f);
  EXPECT_EQ(Path(), "Swim/Q1Surface");
}

}  // namespace
}  // namespace game
