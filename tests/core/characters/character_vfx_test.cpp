/*
 * Checks the visual effects a character shows for blood, death, level changes, healing and
 * evolution. Effects are cloned from sleeping templates, and each clone records the calls its
 * animation gets, so the tests read back lists such as Play() or Pause(true). Most clones hang
 * under the character, where Effects() finds them; the burst at death stands alone in the scene.
 * Pauses arrive through the event bus, while healing starts at the hero's health and reaches the
 * effect through the hero's own effect component.
 */
#include "core/characters/character_vfx.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/base/i_gameplay_manager.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using test::PauseStateStub;

using engine::SceneObject;
using test::RecordedOvAnim;

/// The hero as health and blood effects reach him: his effect component and his enemy-hit effect.
struct Hero final : Doodad, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
  CharacterVFX* characterVfx() const override { return vfx; }
  SceneObject* enemyHitEffectTemplate() const override { return hitEffect; }
  CharacterVFX* vfx = nullptr;
  SceneObject* hitEffect = nullptr;
};

class CharacterVfxTest : public engine::test::EngineTest {
protected:
  void SetUp() override { m_engine.Service<engine::TypeRegistry>().AddComponent<RecordedOvAnim>("RecordedOvAnim"); }

  /// An effect template named `name`: a prototype that is never woken, as templates are.
  RecordedOvAnim& Template(const std::string& name) {
    return m_engine.CreateObjectAsleep(name).AddComponent<RecordedOvAnim>();
  }
  /// A character at (2, 3) whose effect component has the templates `setUp` gives it; its first frame run.
  CharacterVFX& Character(const std::function<void(CharacterVFX&)>& setUp = {}) {
    // Made asleep so that setUp can fill in the templates before the component wakes and runs its
    // first frame. The healing effect, for one, is made in that frame and would miss a template
    // set later.
    SceneObject& o = m_engine.CreateObjectAsleep("Slime");
    o.GetTransform().SetPosition({2, 3, 0});
    CharacterVFX& vfx = o.AddComponent<CharacterVFX>();
    if (setUp) setUp(vfx);
    m_engine.WakeTree(o);
    Step();
    return vfx;
  }
  /// The effect instances under the character.
  static std::vector<RecordedOvAnim*> Effects(CharacterVFX& vfx) {
    return vfx.Object().GetComponentsInChildren<RecordedOvAnim>(true);
  }
};

TEST_F(CharacterVfxTest, EachEffectIsMadeOnceUnderTheCharacterAndPlayedAtEveryCall) {
  struct Case {
    const char* name;
    // Pairs the template's slot with the method that plays it, so one loop body covers all five
    // effects.
    engine::Ref<OvAnim> CharacterVFX::*slot;
    void (CharacterVFX::*play)();
  };
  const Case cases[] = {
      {"devolve", &CharacterVFX::m_devolutionTemplate, &CharacterVFX::Devolve},
      {"bleed", &CharacterVFX::m_bloodTemplate, &CharacterVFX::Bleed},
      {"death", &CharacterVFX::m_deathTemplate, &CharacterVFX::Death},
      {"revive", &CharacterVFX::m_reviveAnimTemplate, &CharacterVFX::Revive},
      {"ding", &CharacterVFX::m_dingTemplate, &CharacterVFX::Ding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedOvAnim& effect = Template(c.name);
    CharacterVFX& vfx = Character([&](CharacterVFX& v) { v.*c.slot = engine::Ref<OvAnim>(&effect); });
    EXPECT_TRUE(Effects(vfx).empty()) << "made on first use";
    (vfx.*c.play)();
    (vfx.*c.play)();
    // Two calls must leave one instance holding two Play() entries: the second call reuses what
    // the first one made.
    const std::vector<RecordedOvAnim*> made = Effects(vfx);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetTransform().Parent(), &vfx.GetTransform());
    EXPECT_EQ(made[0]->GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(made[0]->GetTransform().Position(), engine::Vec3(2, 3, 0));
    EXPECT_EQ(made[0]->m_backend.calls, (std::vector<std::string>{"Play()", "Play()"}));
    EXPECT_TRUE(effect.m_backend.calls.empty()) << "the template itself never plays";

    CharacterVFX& bare = Character();
    (bare.*c.play)();  // no template: nothing happens
    EXPECT_TRUE(Effects(bare).empty());
  }
}

TEST_F(CharacterVfxTest, BloodFallsBackToTheHerosEnemyHitEffect) {
  Hero& hero = m_engine.CreateObject("Quib").AddComponent<Hero>();
  RecordedOvAnim& heroHit = Template("HeroHit");
  RecordedOvAnim& ownBlood = Template("SlimeBlood");
  hero.hitEffect = &heroHit.Object();

  // It has no blood template, so Bleed takes the hero's effect. The "(Clone)" in the name shows
  // that an instance plays and not the hero's template.
  CharacterVFX& borrowing = Character();
  borrowing.Bleed();
  ASSERT_EQ(Effects(borrowing).size(), 1u);
  EXPECT_EQ(Effects(borrowing)[0]->Name(), "HeroHit(Clone)");

  // The hero's effect is still set here, so this shows that a character's own template wins over
  // it.
  CharacterVFX& own = Character([&](CharacterVFX& v) { v.m_bloodTemplate = engine::Ref<OvAnim>(&ownBlood); });
  own.Bleed();
  ASSERT_EQ(Effects(own).size(), 1u);
  EXPECT_EQ(Effects(own)[0]->Name(), "SlimeBlood(Clone)");
}

TEST_F(CharacterVfxTest, HealingPlaysTheHerosHealedEffectUnlessThePauseHoldsHim) {
  struct Case {
    const char* name;
    bool manager, paused, pauseQuib;
    bool shown;
  };
  const Case cases[] = {
      {"outside gameplay", false, false, false, true},
      {"playing", true, false, false, true},
      {"a menu pause", true, true, false, true},
      {"a pause that holds the hero", true, true, true, false},
  };
  RecordedOvAnim& healed = Template("Healed");
  Hero& hero = m_engine.CreateObject("Quib").AddComponent<Hero>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PauseStateStub* pause = nullptr;
    // With no manager object there is no pause state to ask, and the effect must still show.
    if (c.manager) {
      pause = &m_engine.CreateObject("manager").AddComponent<PauseStateStub>();
      // Set before the character's first frame, so the last two cases also show that the effect is
      // made while a pause is on.
      pause->state = PauseEvent(c.paused, c.pauseQuib);
    }
    hero.vfx = &Character([&](CharacterVFX& v) { v.m_healthCollectionTemplate = engine::Ref<OvAnim>(&healed); });
    RecordedOvAnim* effect = dynamic_cast<RecordedOvAnim*>(hero.vfx->healthCollectionAnim());
    ASSERT_NE(effect, nullptr) << "made at the first frame";

    // Health goes from 4 to 2 and then to 3, so the heal has lost health to restore and stays
    // below the maximum.
    HealthController& health = hero.Object().AddComponent<HealthController>();
    health.Init(4);
    health.TakeDamage(2);
    health.Heal(1);
    EXPECT_EQ(effect->m_backend.calls, c.shown ? std::vector<std::string>{"Play()"} : std::vector<std::string>{});
    // The hero is shared by the cases and gets a new health component in each, so the old one must
    // go now. The manager goes too, or the next case would find two pause states.
    engine::DestroyNow(&health);
    if (pause != nullptr) engine::DestroyNow(&pause->Object());
  }
}

TEST_F(CharacterVfxTest, PausesHoldTheIndicatorAndOnlyHeroPausesHoldTheDing) {
  struct Case {
    const char* name;
    bool paused, pauseQuib;
  };
  const Case cases[] = {{"resume", false, false}, {"menu pause", true, false}, {"hero pause", true, true}};
  RecordedOvAnim& indicator = Template("Indicator");
  RecordedOvAnim& dingTemplate = Template("Ding");
  CharacterVFX& vfx = Character([&](CharacterVFX& v) {
    v.m_evolvesQuibTemplate = engine::Ref<OvAnim>(&indicator);
    v.m_dingTemplate = engine::Ref<OvAnim>(&dingTemplate);
  });
  // The indicator is made by this call, so it has to come before the lookup on the next line.
  vfx.IndicateWillEvolveQuib(true);
  auto* shownIndicator = dynamic_cast<RecordedOvAnim*>(vfx.evolvesQuibAnim());
  ASSERT_NE(shownIndicator, nullptr);
  // Each effect is an animation facade too, which hears the pause after the effect component and applies
  // its own rule; the first call each event brings is the effect component's.
  const auto ding = [&]() -> RecordedOvAnim* {
    // Searched anew at each use because the ding doesn't exist until the first pause event; until
    // then the result is null.
    for (RecordedOvAnim* e : Effects(vfx))
      if (e->Name() == "Ding(Clone)") return e;
    return nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t indicatorBefore = shownIndicator->m_backend.calls.size();
    // In the first case there is no ding yet, so the count is 0 and the check below reads the very
    // first call the new ding gets.
    const std::size_t dingBefore = ding() != nullptr ? ding()->m_backend.calls.size() : 0;
    EventBus::instance().Raise(PauseEvent(c.paused, c.pauseQuib));
    ASSERT_GT(shownIndicator->m_backend.calls.size(), indicatorBefore);
    EXPECT_EQ(shownIndicator->m_backend.calls[indicatorBefore], c.paused ? "Pause(true)" : "Pause(false)");
    ASSERT_NE(ding(), nullptr) << "the ding is made by the first pause event";
    ASSERT_GT(ding()->m_backend.calls.size(), dingBefore);
    // A menu pause is (true, false): the indicator gets Pause(true) but the ding gets Pause(false)
    // and runs on. With (true, true) both are held.
    EXPECT_EQ(ding()->m_backend.calls[dingBefore], c.paused && c.pauseQuib ? "Pause(true)" : "Pause(false)");
  }
  vfx.IndicateWillEvolveQuib(false);
  EXPECT_EQ(shownIndicator->m_backend.calls.back(), "Stop()");
}

TEST_F(CharacterVfxTest, TheBurstAtDeathStandsAloneAndGoesAfterFiveSeconds) {
  RecordedOvAnim& burst = Template("Burst");
  CharacterVFX& vfx = Character([&](CharacterVFX& v) { v.m_evolvingQuibOnDeathTemplate = engine::Ref<OvAnim>(&burst); });
  vfx.IsEvolvingQuibOnDeath();
  // Looked up in the whole scene because Effects() searches under the character and this one isn't
  // there.
  SceneObject* shown = m_engine.Scenes().FindObject("Burst(Clone)");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Parent(), nullptr) << "not the character's child";
  EXPECT_EQ(shown->GetTransform().Position(), engine::Vec3(2, 3, 0));
  EXPECT_EQ(shown->GetComponent<RecordedOvAnim>()->m_backend.calls, std::vector<std::string>{"Play()"});
  // Turns null once the object is destroyed, whereas the plain pointer would dangle after the
  // second wait.
  engine::Ref<SceneObject> alive(shown);
  // Both waits are cut down to whole frames. They add up to about 5.1 seconds, so the two checks
  // fall just before and just after the five-second mark.
  Step(int(4.9 / engine::test::FRAME));
  EXPECT_NE(alive.Get(), nullptr);
  Step(int(0.2 / engine::test::FRAME));
  EXPECT_EQ(alive.Get(), nullptr);
}

}  // namespace
}  // namespace game
