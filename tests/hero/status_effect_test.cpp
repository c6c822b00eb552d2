/*
 * Tests the life of a status effect: it reacts to events raised on the EventBus between Enter and
 * Exit, and reports its end through Finished rather than exiting by itself. RecordedEffect logs
 * hooks and notifications into one list, so their relative order is compared too. The health
 * potion tests raise enemy deaths and read the result from a real HealthController, which
 * HealthOnlyCharacter supplies with no movement, animation or hit box behind it.
 */
#include "hero/status_effect.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "core/contracts/i_character.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/health_potion_status_effect.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A character that is only its health.
class HealthOnlyCharacter final : public ICharacter {
public:
  // The health component is added to the object passed in, and both are held as plain pointers, so
  // the object must outlive this character.
  explicit HealthOnlyCharacter(engine::SceneObject& o) : m_object(&o), m_health(&o.AddComponent<HealthController>()) {}
  MovementController* movementController() const override { return nullptr; }
  CharacterSheet* characterSheet() const override { return nullptr; }
  HealthController* healthController() const override { return m_health; }
  HitBox* hitBox() const override { return nullptr; }
  CharacterVFX* characterVfx() const override { return nullptr; }
  engine::Transform& transform() const override { return m_object->GetTransform(); }
  Anim* characterAnimation() const override { return nullptr; }
  void TakeDamage(IDoodad*, float) override {}
  void StartDeath() override {}
  void DeathComplete() override {}
  void Exit() override {}

private:
  engine::SceneObject* m_object;
  HealthController* m_health;
};

/// Records its hooks and the Finished notifications it raises.
class RecordedEffect final : public StatusEffect {
public:
  using StatusEffect::StatusEffect;
  std::string buffIconId() const override { return "test"; }
  void OnFinished(StatusEffect& effect) { calls.push_back(&effect == this ? "Finished(self)" : "Finished(other)"); }
  std::vector<std::string> calls;

protected:
  void OnEnter() override { calls.push_back("OnEnter"); }
  void OnUpdate() override { calls.push_back("OnUpdate"); }
  void OnExit() override { calls.push_back("OnExit"); }
};

class StatusEffectTest : public engine::test::EngineTest {
protected:
  static void HeroDies() { EventBus::instance().Raise(QuibDeathEvent({})); }
  static void EnemyDies() { EventBus::instance().Raise(EnemyDiedEvent("Bombee")); }

  // Declared before m_character, whose initialiser needs it: members are built in declaration
  // order.
  engine::SceneObject& m_hero = m_engine.CreateObject("Quib");
  HealthOnlyCharacter m_character{m_hero};
};

TEST_F(StatusEffectTest, TheHerosDeathFinishesARunningEffectOnly) {
  RecordedEffect effect(m_character);
  effect.Finished.Add(effect, &RecordedEffect::OnFinished);
  HeroDies();
  EXPECT_TRUE(effect.calls.empty()) << "not entered yet";

  effect.Enter();
  effect.Update();
  // Raises Finished but runs no OnExit; that hook comes from the explicit Exit below, after which
  // a further death adds nothing to the list.
  HeroDies();
  effect.Exit();
  HeroDies();
  effect.Finish();   // its holder may end it at any time
  EXPECT_EQ(effect.calls,
            (std::vector<std::string>{"OnEnter", "OnUpdate", "Finished(self)", "OnExit", "Finished(self)"}));
  EXPECT_EQ(&effect.character(), &m_character);
}

TEST_F(StatusEffectTest, AHealthPotionHealsOnePercentRoundedUpAtLeastOnePerEnemyDeath) {
  struct Case {
    float maxHealth;
    float perDeath;
  };
  // One percent of 3 is 0.03, lifted to 1; 101 gives 1.01 and rounds up to 2; 700 is exactly 7 and
  // must not become 8.
  const Case cases[] = {{3, 1}, {100, 1}, {101, 2}, {250, 3}, {700, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxHealth);
    EXPECT_EQ(HealthPotionStatusEffect::HealAmount(c.maxHealth), c.perDeath);
  }

  m_character.healthController()->Init(250);
  // Leaves 150 of 250, room for the heals to show: two deaths at 3 each give 156.
  m_character.healthController()->TakeDamage(100);
  HealthPotionStatusEffect potion(m_character);
  EXPECT_EQ(potion.buffIconId(), "healthPotion");
  EnemyDies();
  EXPECT_EQ(m_character.healthController()->currentHealth(), 150) << "not entered yet";
  potion.Enter();
  EnemyDies();
  EnemyDies();
  EXPECT_EQ(m_character.healthController()->currentHealth(), 156);
  potion.Exit();
  EnemyDies();
  EXPECT_EQ(m_character.healthController()->currentHealth(), 156);
}

TEST_F(StatusEffectTest, AnEffectDroppedWithoutExitIsNoLongerCalled) {
  m_character.healthController()->Init(10);
  m_character.healthController()->TakeDamage(5);
  auto potion = std::make_unique<HealthPotionStatusEffect>(m_character);
  potion->Enter();
  // Destroyed while still entered. A subscription left behind would have the next events call a
  // dead object; health staying at 5 shows that no heal took place.
  potion.reset();
  EnemyDies();
  HeroDies();
  EXPECT_EQ(m_character.healthController()->currentHealth(), 5);
}

}  // namespace
}  // namespace game
