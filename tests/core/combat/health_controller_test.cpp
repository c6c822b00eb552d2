/*
 * Runs HealthController through damage, healing and changes of maximum, checking the resulting
 * values, how often HealthChangedEvent fires and whether the healed effect plays. Notes listens on
 * the event, while QuibStub offers a HealedCounter through characterVfx(). A final test follows
 * Init itself and the alive state.
 */
#include "core/combat/health_controller.h"

#include <gtest/gtest.h>

#include "core/combat/i_healed_effect.h"
#include "core/contracts/i_quib.h"
#include "engine/core/scene/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

struct HealedCounter final : IHealedEffect {
  void Healed() override { ++count; }
  int count = 0;
};

struct QuibStub final : engine::Component, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
  IHealedEffect* characterVfx() const override { return &effect; }
  // Mutable because characterVfx() is const yet has to hand out a non-const effect.
  mutable HealedCounter effect;
};

struct Notes final : Trackable {
  void Changed(float current, float max) {
    ++count;
    last = {current, max};
  }
  int count = 0;
  // Starts at -1, a value that no row expects, so it can't pass for a real notification.
  std::pair<float, float> last{-1, -1};
};

class HealthControllerTest : public engine::test::EngineTest {};

TEST_F(HealthControllerTest, ChangesClampAndNotify) {
  enum Op { DAMAGE, HEAL, SET_MAX };
  struct Case {
    const char* name;
    float max, current;
    Op op;
    float value;
    float expectCurrent, expectMax;
    int notifications, healedEffects;
  };
  // The operations differ in when they notify. Damage does so on each call, even when nothing
  // changes: -1 on 2 of 4 leaves 2 and still counts one. Heal and SetMaxHealth stay silent when
  // nothing changes, and the effect plays only on a real gain: healing 5 at 3 of 4 stops at 4,
  // with one notification and one effect.
  const Case cases[] = {
      {"damage beyond what is left", 4, 2, DAMAGE, 3, 0, 4, 1, 0},
      {"negative damage still notifies", 4, 2, DAMAGE, -1, 2, 4, 1, 0},
      {"damage at zero still notifies", 4, 0, DAMAGE, 1, 0, 4, 1, 0},
      {"half a heart", 4, 2, DAMAGE, 0.5f, 1.5f, 4, 1, 0},
      {"heal up to the maximum", 4, 3, HEAL, 5, 4, 4, 1, 1},
      {"heal at full health", 4, 4, HEAL, 1, 4, 4, 0, 0},
      {"heal of zero", 4, 3, HEAL, 0, 3, 4, 0, 0},
      {"negative heal", 4, 3, HEAL, -2, 3, 4, 0, 0},
      {"lower maximum clamps current", 6, 5, SET_MAX, 4, 4, 4, 1, 0},
      {"raise maximum keeps current", 4, 3, SET_MAX, 6, 3, 6, 1, 0},
      {"same maximum", 4, 3, SET_MAX, 4, 3, 4, 0, 0},
  };
  // The effect sits on a separate hero object and is never passed to the controller, which has to
  // find it by itself. All rows share this hero, so its count is reset in each.
  HealedCounter& effect = m_engine.CreateObject("hero").AddComponent<QuibStub>().effect;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthController& h = m_engine.CreateObject("character").AddComponent<HealthController>();
    h.Init(c.max);
    h.SetCurrentHealth(c.current);
    Notes notes;
    // Subscribing after Init and SetCurrentHealth keeps the setup's own notifications out of the
    // count.
    h.HealthChangedEvent.Add(notes, &Notes::Changed);
    effect.count = 0;
    if (c.op == DAMAGE) h.TakeDamage(c.value);
    if (c.op == HEAL) h.Heal(c.value);
    if (c.op == SET_MAX) h.SetMaxHealth(c.value);
    EXPECT_FLOAT_EQ(h.currentHealth(), c.expectCurrent);
    EXPECT_FLOAT_EQ(h.maxHealth(), c.expectMax);
    EXPECT_EQ(notes.count, c.notifications);
    // Without a notification, last still holds -1, so comparing it would fail rows that rightly
    // stay silent.
    if (notes.count > 0) {
      EXPECT_EQ(notes.last, std::make_pair(c.expectCurrent, c.expectMax));
    }
    EXPECT_EQ(effect.count, c.healedEffects);
  }
}

TEST_F(HealthControllerTest, InitNotifiesOnlyWhenCurrentChanged) {
  HealthController& h = m_engine.CreateObject("character").AddComponent<HealthController>();
  Notes notes;
  h.HealthChangedEvent.Add(notes, &Notes::Changed);
  h.Init(3);
  EXPECT_EQ(notes.count, 1);
  EXPECT_EQ(notes.last, std::make_pair(3.0f, 3.0f));
  EXPECT_TRUE(h.isAlive());
  // Health is already 3 of 3, so this Init changes nothing and must not notify.
  h.Init(3);
  EXPECT_EQ(notes.count, 1) << "already full";
  h.TakeDamage(3);
  EXPECT_FALSE(h.isAlive());
}

}  // namespace
}  // namespace game
