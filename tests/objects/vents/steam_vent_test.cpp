// The self-contained steam vent over the code-built hero: its box fitted up to what it meets, the
// hero's gravity cancelled while he stands in the steam, and given back whenever the vent goes away.
#include <vector>

#include <gtest/gtest.h>

#include "objects/logic/timed_on_off_parameter.h"
#include "objects/vents/steam_vent.h"
#include "tests/objects/vents/vent_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::VentTest;

// Builds a steam vent under a room object and checks its fitted box, its hold on the hero, its
// on/off cycle and its removal when the box is missing. The helper wakes the vent and then
// initialises it, after which stepping lets the steam find the hero. The hold is read through one
// gravity key in the hero's status effects, which must return to 0 as soon as the vent is switched
// off or destroyed.
class SteamVentTest : public VentTest {
protected:
  /// A vent at `at` under a "Room" object, with its box, initialised as its placement would.
  SteamVent& MakeSteamVent(engine::Vec2 at, bool box = true, std::vector<DoodadParameters*> parameters = {}) {
    m_roomObject = &m_engine.CreateObject("Room");
    engine::SceneObject& o = m_engine.CreateObjectAsleep("SteamVent", m_roomObject);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    if (box) o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    SteamVent& vent = o.AddComponent<SteamVent>();
    m_engine.WakeTree(o);
    // The list is a by-value argument and ends with this helper, while the parameter components it
    // points to live on their own scene objects.
    if (box) vent.OnInit(&parameters);
    return vent;
  }

  float VertSv() { return Effects().gravityModifierOf(SteamVent::_gravityModifierKey); }

  engine::SceneObject* m_roomObject = nullptr;
};

TEST_F(SteamVentTest, ItsBoxReachesHalfAUnitShortOfTheTerrainAbove) {
  Ceiling(6.0f);   // bottom at y = 6
  SteamVent& vent = MakeSteamVent({0, 0});
  const engine::BoxCollider& box = *vent.triggerArea();
  EXPECT_NEAR(box.Size().y, 5.5f, 1e-4f);
  // A height of 5.5 centred at 3.25 spans 0.5 to 6, so the missing half unit is at the vent's end
  // and the top meets the ceiling.
  EXPECT_NEAR(box.Center().y, 3.25f, 1e-4f);
  EXPECT_FLOAT_EQ(box.Size().x, 2.0f);
}

TEST_F(SteamVentTest, TheHeroFloatsInItsSteamAndIsLetGoWhenItsRoomIsSwitchedOff) {
  MakeQuib(1, 3);
  SteamVent& vent = MakeSteamVent({0, -1});
  Step(5);
  ASSERT_TRUE(vent.steamIsOn());
  ASSERT_TRUE(vent.quibDetected());
  EXPECT_FLOAT_EQ(VertSv(), -1.0f);
  // No step follows, so the release has to happen during the deactivation itself, here reached
  // through the parent.
  m_roomObject->SetActive(false);
  EXPECT_FLOAT_EQ(VertSv(), 0.0f) << "left floating for good otherwise";
}

TEST_F(SteamVentTest, TheHeroIsLetGoWhenTheVentIsDestroyed) {
  MakeQuib(2, 3);
  SteamVent& vent = MakeSteamVent({0, -1});
  Step(5);
  ASSERT_FLOAT_EQ(VertSv(), -1.0f);
  engine::DestroyNow(&vent.Object());
  EXPECT_FLOAT_EQ(VertSv(), 0.0f);
}

TEST_F(SteamVentTest, ItsSteamCyclesOnlyWhenItsTimingSaysSo) {
  auto& cycling = Parameter<TimedOnOffParameter>();
  cycling.m_alwaysOn = false;
  cycling.m_onTime = 2.0f;
  cycling.m_offTime = 1.0f;
  auto& steady = Parameter<TimedOnOffParameter>();
  steady.m_alwaysOn = true;
  const struct {
    const char* name;
    TimedOnOffParameter* timing;
    bool onAt2_5;
  } cases[] = {{"no timing", nullptr, true}, {"always on", &steady, true}, {"2 s on, 1 s off", &cycling, false}};
  for (const auto& c : cases) {
    std::vector<DoodadParameters*> parameters;
    if (c.timing != nullptr) parameters.push_back(c.timing);
    SteamVent& vent = MakeSteamVent({0, 0}, true, parameters);
    Step();
    EXPECT_TRUE(vent.steamIsOn()) << c.name;
    Wait(2.5f);
    // At about 2.5 s the cycling vent is in its off phase, which runs from 2 to 3. One second
    // later, at 3.5, it is on again.
    EXPECT_EQ(vent.steamIsOn(), c.onAt2_5) << c.name;
    Wait(1.0f);
    EXPECT_TRUE(vent.steamIsOn()) << c.name;
    engine::DestroyNow(&vent.Object());
  }
}

TEST_F(SteamVentTest, WithoutABoxColliderItWarnsAndRemovesItself) {
  engine::test::LogCapture log;
  SteamVent& vent = MakeSteamVent({0, 0}, false);
  // The object is fetched first because the vent component no longer exists after the step.
  engine::SceneObject& object = vent.Object();
  Step();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " SteamVent is missing a BoxCollider."));
  EXPECT_EQ(object.GetComponent<SteamVent>(), nullptr);
}

}  // namespace
}  // namespace game
