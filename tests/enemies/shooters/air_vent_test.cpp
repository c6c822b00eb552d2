// The air vent's blow: the push on the hero by form and facing while the steam touches him, and that
// push gone however the blow ends.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/routine/routine.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "enemies/shooters/air_vent_enemy_blow_action.h"
#include "hero/status_effect_controller.h"
#include "objects/vents/base_steam.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

/// A steam column that touches the hero when the test says so.
struct SteamStandIn final : BaseSteam {
  void Update() override {}
  void Resize() override {}
  void ClampFarBounds(engine::Vec2) override {}
  void ResetBounds() override {}
};

class AirVentTest : public test::EnemyActionTest {
protected:
  // The steam type is registered by name and its object switched off before the component is added
  // and the tree woken, so the template itself stays inactive and the tests look only at the
  // column found under a vent.
  AirVentTest() {
    m_engine.Service<engine::TypeRegistry>().AddComponent<SteamStandIn>("SteamStandIn");
    engine::SceneObject& steam = m_engine.CreateObjectAsleep("Steam");
    steam.SetActive(false);
    steam.AddComponent<SteamStandIn>();
    m_engine.WakeTree(steam);
    m_steamTemplate = &steam;
  }

  /// The hero at `level` and a vent at (4, 1) facing `right`, blowing from its first frame.
  Npc& Vent(int level, bool right = true) {
    // The hero spawns at x = 0 and the vent stands at x = 4, so contact comes from the flag a test
    // sets on the column, not from where the two stand.
    m_hero = &Spawn(level, 0.0f);
    Options o;
    o.at = {4, 1};
    Npc& vent = ArmEnemy(R"({"type": "AirVentEnemyBlowAction", "fields": {"m_steamColliderTemplate": {"var": "steam"}}})",
                         {}, o, {"steam"});
    // The template and the facing must both be set before Go, because the blow starts with the
    // state.
    SetObject(vent, "steam", m_steamTemplate);
    if (!right) vent.GetTransform().SetRight({-1, 0, 0});
    Go(vent);
    return vent;
  }
  /// The column the vent made, under its spawn point.
  static SteamStandIn* Column(Npc& vent) { return vent.Object().GetComponentInChildren<SteamStandIn>(); }
  engine::Vec2 Push() const {
    return m_hero->statusEffectController()->additionalVelocityOf(AirVentEnemyBlowAction::_airVentAddVeloKey);
  }
  float WalkSpeed() const { return m_hero->quibMovementController()->movementSpeed(); }

  engine::SceneObject* m_steamTemplate = nullptr;
  Quib* m_hero = nullptr;
};

TEST_F(AirVentTest, TheSteamPushesTheHeroByFormAlongTheVentsFacing) {
  struct Case {
    int level;
    bool right;
    float factor;
  };
  // Each factor multiplies the walking speed of the hero in that form, and its sign follows the
  // facing: form 1 gives 1.5 times to the right and -1.5 times to the left, while form 3 is not
  // moved at all.
  for (const Case c : {Case{1, true, 1.5f}, Case{2, true, 1.1f}, Case{3, true, 0.0f}, Case{1, false, -1.5f}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.right ? " right" : " left"));
    Npc& vent = Vent(c.level, c.right);
    SteamStandIn* column = Column(vent);
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->isRunning());
    EXPECT_EQ(Push().x, 0.0f);   // not touching him yet
    // The flag alone changes nothing; the push is read after a step, once the running blow has
    // seen the contact.
    column->SetIsTriggeringQuib(true);
    Step();
    EXPECT_NEAR(Push().x, c.factor * WalkSpeed(), 1e-4f);
    EXPECT_EQ(Push().y, 0.0f);
    column->SetIsTriggeringQuib(false);
    Step();
    EXPECT_EQ(Push().x, 0.0f);
    // Both objects go before the next case, and the step lets their removal take effect, so no
    // earlier vent or hero can add to the next reading.
    engine::Destroy(&vent.Object());
    engine::Destroy(&m_hero->Object());
    Step();
  }
}

TEST_F(AirVentTest, ThePushEndsWithTheBlowHoweverItEnds) {
  struct Case {
    const char* name;
    std::function<void(Npc&)> end;
  };
  const Case cases[] = {
      {"after its three seconds", [this](Npc&) { Wait(3.0f); }},
      {"by a machine stopped mid-blow", [](Npc& v) { MachineOf(v).SetEnabled(false); }},
      {"by the vent's removal", [](Npc& v) { engine::Destroy(&v.Object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Npc& vent = Vent(1);
    SteamStandIn* column = Column(vent);
    ASSERT_NE(column, nullptr);
    column->SetIsTriggeringQuib(true);
    Step();
    // Without a push here, the zero expected after the ending would prove nothing.
    ASSERT_GT(Push().x, 0.0f);
    // One of the endings destroys the vent with the column beneath it, so from here on the column
    // is reached through this reference, which yields null once the object is gone, and not
    // through the raw pointer.
    const engine::Ref<SteamStandIn> kept(column);
    c.end(vent);
    Step();
    EXPECT_EQ(Push().x, 0.0f);
    if (SteamStandIn* still = kept.Get()) {
      EXPECT_FALSE(still->isRunning());
    }
    engine::Destroy(&m_hero->Object());
    Step();
  }
}

TEST_F(AirVentTest, TheBlowsEndLeavesTheEnemysOtherRoutinesRunning) {
  Npc& vent = Vent(1);
  int beats = 0;
  // The counter is passed as a parameter, not captured: the lambda object dies at the end of this
  // statement while the coroutine lives on, so a capture would dangle. The reference parameter
  // stays valid as long as beats does.
  vent.StartRoutine([](int& n) -> engine::Routine {
    while (true) {
      ++n;
      co_await engine::NextFrame();
    }
  }(beats));
  Wait(3.1f);
  EXPECT_EQ(StateOf(vent), "FINISHED");
  const int before = beats;
  // The routine adds one per frame, so three steps must add exactly three if the blow's end
  // stopped only its own work.
  Step(3);
  EXPECT_EQ(beats, before + 3);
}

TEST_F(AirVentTest, TheColumnIsMadeOnceAndBlowsAgainOnTheNextBlow) {
  Npc& vent = Vent(1);
  SteamStandIn* first = Column(vent);
  ASSERT_NE(first, nullptr);
  const engine::Vec3 from = first->GetTransform().Position();
  // With the vent at x = 4 facing right, the column is expected at x = 5.001.
  EXPECT_NEAR(from.x, 4 + 0.5f + 0.501f, 1e-4f);
  Wait(3.1f);
  EXPECT_FALSE(first->isRunning());
  MachineOf(vent).SendEvent("go");
  Step();
  // The same pointer after a second blow shows that the column was reused; a fresh one would also
  // leave the first not running.
  EXPECT_EQ(Column(vent), first);
  EXPECT_TRUE(first->isRunning());
}

}  // namespace
}  // namespace game
