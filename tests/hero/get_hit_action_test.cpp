// The knock-back after a hit, on the shipped hero and his graph: its arc and time, which way it throws
// him, the guard against thin terrain, and how it meets the devolution charge and the death.
#include "hero/actions/get_hit_action.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/got_hit_color_tween.h"
#include "engine/core/time/time.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// Form art with a "getHit" clip of a chosen length, or none when the length is negative.
class HitClipArt final : public OvAnim {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_getHitLength", m_getHitLength); }
  void Awake() override {
    m_backend.owner = &Object();
    if (m_getHitLength >= 0.0f) m_backend.lengths["getHit"] = m_getHitLength;
  }
  Anim* anim() override { return &m_backend; }

  float m_getHitLength = -1.0f;
  test::RecordingAnim m_backend;
};

class GetHitTest : public test::HeroRoomTest {
protected:
  GetHitTest() { m_engine.Service<engine::TypeRegistry>().AddComponent<HitClipArt>("HitClipArt"); }

  /// The shipped hero whose every form's art is stub art with a "getHit" clip of `length` (none if < 0).
  Quib& SpawnWithClip(float length, int level = 1, float x = 0.0f) {
    engine::SceneObject& art = engine::SceneObject::Create("StubArt");
    art.AddComponent<HitClipArt>().m_getHitLength = length;
    art.SetActive(false);
    return Spawn(level, x, 0.0f, 3, [&](Quib& quib) {
      for (const engine::Ref<QuibAnimationController>& form : quib.formControllers())
        form.Get()->m_characterAnimationTemplate = engine::Ref<OvAnim>(*art.GetComponent<HitClipArt>());
    });
  }

  /// A hit from `source`, then one frame.
  void HitFrom(engine::Vec2 source, float damage = 1.0f) {
    m_quib->TakeDamage(source, damage);
    Step();
  }

  engine::Vec2 Position() { return HeroController().position(); }

  /// Engine seconds spent in GetHit from now on; `highest` gets the highest the hero rose meanwhile.
  float TimeInGetHit(float* highest = nullptr, int maxFrames = 120) {
    const float start = engine::Time::time();
    for (int i = 0; i < maxFrames && State() == "GetHit"; ++i) {
      Step();
      if (highest != nullptr) *highest = std::max(*highest, Position().y);
    }
    return engine::Time::time() - start;
  }
};

TEST(GetHitActionCurve, ThrowsUpAndAwayThenDownOverTheWholeTime) {
  const engine::Vec2 v0 = GetHitAction::INITIAL_VELOCITY;
  // vx falls linearly from 11.71875 to 0; vy eases out to 0 at half time, then eases in to -vy0.
  const struct {
    float share;
    float vx;
    float vy;
  } rows[] = {{0.0f, 11.71875f, 5.859375f},
              {0.25f, 8.7890625f, 1.46484375f},
              {0.5f, 5.859375f, 0.0f},
              {0.75f, 2.9296875f, -1.46484375f},
              {1.0f, 0.0f, -5.859375f}};
  for (const float total : {0.25f, 0.4f}) {
    for (const auto& r : rows) {
      SCOPED_TRACE("total " + std::to_string(total) + ", at " + std::to_string(r.share));
      for (const int direction : {1, -1}) {
        const engine::Vec2 v = GetHitAction::KnockBackVelocity(v0, direction, r.share * total, total);
        EXPECT_NEAR(v.x, r.vx * float(direction), 1e-4f);
        EXPECT_NEAR(v.y, r.vy, 1e-4f);
      }
    }
  }
}

TEST(GetHitActionCurve, ThrowsAwayFromTheSourceAndFallsBackToTheWayHeMoved) {
  const engine::Vec3 fromRight{-1.0f, 0.2f, 0.0f};   // hero minus source: the source is on his right
  const engine::Vec3 fromLeft{2.0f, 0.0f, 0.0f};
  const engine::Vec3 fromAbove{0.0f, -1.5f, 0.0f};
  const struct {
    const char* what;
    const engine::Vec3* hit;
    engine::Vec2 moving;
    int expected;
  } rows[] = {
      {"walking right into a source on his right", &fromRight, {4.0f, 0.0f}, -1},
      {"walking left into a source on his left", &fromLeft, {-4.0f, 0.0f}, 1},
      {"standing, source on his left", &fromLeft, {0.0f, 0.0f}, 1},
      {"source straight above, walking right", &fromAbove, {4.0f, 0.0f}, 1},
      {"source straight above, standing", &fromAbove, {0.0f, 0.0f}, -1},
      {"no hit recorded, walking left", nullptr, {-4.0f, 0.0f}, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(GetHitAction::KnockBackDirection(r.hit, r.moving), r.expected);
  }
}

TEST_F(GetHitTest, WalkingIntoASourceOnEitherSideThrowsTheHeroAwayFromIt) {
  const struct {
    ButtonCode walk;
    float sourceOffset;
    float expectedSign;
  } rows[] = {{ButtonCode::Right, 0.8f, -1.0f}, {ButtonCode::Left, -0.8f, 1.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sourceOffset > 0 ? "source on the right" : "source on the left");
    Spawn();
    PastSetUpGrace();
    Hold({r.walk});
    Step(10);
    ASSERT_EQ(State(), "Walk");
    Hold({});
    const float x0 = Position().x;
    HitFrom({x0 + r.sourceOffset, Position().y});
    ASSERT_EQ(State(), "GetHit");
    Step(10);
    EXPECT_GT((Position().x - x0) * r.expectedSign, 0.5f);
    engine::Destroy(&m_quib->Object());
    Step();
  }
}

TEST_F(GetHitTest, TheKnockBackLastsTheClipOrAQuarterSecondAndEndsAtRest) {
  const struct {
    const char* what;
    float clip;   // < 0: the form has no "getHit"
    float expected;
  } rows[] = {{"the shipped 0.4 s clip", 0.4f, 0.4f}, {"no clip", -1.0f, 0.25f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    SpawnWithClip(r.clip);
    PastSetUpGrace();
    const engine::Vec2 start = Position();
    HitFrom({start.x + 1.0f, start.y});
    ASSERT_EQ(State(), "GetHit");
    float highest = start.y;
    const float spent = TimeInGetHit(&highest) + float(engine::test::FRAME);
    EXPECT_GT(highest, start.y + 0.2f) << "thrown up";
    EXPECT_NEAR(spent, r.expected, float(engine::test::FRAME) + 1e-4f);
    EXPECT_EQ(Machine().PreviousStateName(), "GetHit");
    EXPECT_FLOAT_EQ(Movement().baseVelocity.x, 0.0f) << "the fall after a hit starts from rest";
    EXPECT_LT(Position().x, start.x - 0.5f);
    engine::Destroy(&m_quib->Object());
    Step();
  }
}

TEST_F(GetHitTest, TheShippedFormFlashesForTheInvulnerabilityTime) {
  Quib& quib = Spawn();
  for (const engine::Ref<QuibAnimationController>& form : quib.formControllers())
    EXPECT_NE(form.Get()->m_gotHitColorTween.Get(), nullptr) << form.Get()->Name();
  PastSetUpGrace();
  HitFrom({Position().x + 1.0f, Position().y});
  GotHitColorTween* flash = quib.animationController()->m_gotHitColorTween.Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->IsEnabled());
  EXPECT_NEAR(flash->endTime, GameTime::gameTime() + quib.totalInvulnerabilityTime(), 0.05f);
}

TEST_F(GetHitTest, AZeroLengthClipLeavesTheVelocityAndFinishesInTheFirstFrame) {
  SpawnWithClip(0.0f);
  PastSetUpGrace();
  const engine::Vec2 start = Position();
  m_quib->TakeDamage(engine::Vec2{start.x + 1.0f, start.y}, 1.0f);
  Step();
  EXPECT_NE(State(), "GetHit");
  EXPECT_EQ(Machine().PreviousStateName(), "GetHit");
  Step(10);
  EXPECT_NEAR(Position().x, start.x, 0.05f) << "no arc was applied";
  EXPECT_LT(Position().y, start.y + 0.05f);
}

TEST_F(GetHitTest, AFrameThatWouldCarryHimThroughAThinWallLeavesHimInFrontOfIt) {
  Box("thin wall", {-1.5f, 1.5f, 0.0f}, {0.1f, 3.0f, 1.0f}, TERRAIN);
  Spawn();
  PastSetUpGrace();
  engine::test::LogCapture log;
  HitFrom({Position().x + 1.0f, Position().y});
  ASSERT_EQ(State(), "GetHit");
  // One long frame's move, as a slow frame at the arc's speed would make it: past the wall in one go.
  HeroController().SetPosition({-2.2f, Position().y});
  Step();
  EXPECT_GT(Position().x, -1.55f) << "put back on the side he came from";
  EXPECT_NEAR(Position().x, -1.45f + 0.9999f * 0.4f, 0.25f);
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Info,
                                   {"game::GetHitAction", "] Collision MISS detected! Correcting."}));

  // A move shorter than his smallest extent is never checked.
  Step(30);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GetHitTest, AHitDuringTheDevolutionChargeEndsItLiftsThePauseAndKnocksBack) {
  Spawn(2);
  PastSetUpGrace();
  Hold({ButtonCode::Devo});
  Step(2);
  ASSERT_EQ(State(), "DevoCharge");
  ASSERT_TRUE(m_manager->pauseData().paused());
  const engine::Vec2 start = Position();
  HitFrom({start.x - 1.0f, start.y});
  EXPECT_EQ(State(), "GetHit");
  EXPECT_FALSE(m_manager->pauseData().paused()) << "the charge's exit lifted its own pause";
  Hold({});
  Step(10);
  EXPECT_GT(Position().x, start.x + 0.5f) << "knocked away from the source on his left";
  EXPECT_EQ(m_quib->level(), 2) << "the charge never blasted";
}

TEST_F(GetHitTest, ALethalHitEndsInDeathAndAHitWhileDyingChangesNothing) {
  Spawn();
  PastSetUpGrace();
  const engine::Vec2 start = Position();
  m_quib->TakeDamage(engine::Vec2{start.x + 1.0f, start.y}, 5.0f);
  std::vector<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    Step();
    if (seen.empty() || seen.back() != State()) seen.push_back(State());
  }
  EXPECT_EQ(seen, std::vector<std::string>{"Death"}) << "getHit then death: the death wins, no fall after it";
  ASSERT_TRUE(m_quib->isDying());

  const float health = Health();
  Movement().HitTaken({1.0f, 0.0f});   // a hit that reaches the machine while he dies
  m_quib->TakeDamage(engine::Vec2{start.x - 1.0f, start.y}, 1.0f);
  Step(5);
  EXPECT_EQ(State(), "Death");
  EXPECT_FLOAT_EQ(Health(), health);
}

}  // namespace
}  // namespace game
