// Vents over the code-built hero (floor top at y = 0): one push per kind however many vents of it touch
// him, the forms each kind moves, the on/off timing on the game clock and the ids that switch a vent.
#include <string>

#include <gtest/gtest.h>

#include "hero/vertical_steam_hook.h"
#include "objects/logic/timed_on_off_parameter.h"
#include "objects/vents/horizontal_steam_vent.h"
#include "objects/vents/rotatable_steam.h"
#include "objects/vents/underwater_bubble_vent.h"
#include "objects/vents/underwater_bubbles.h"
#include "objects/vents/vent_registry.h"
#include "objects/vents/vertical_steam.h"
#include "objects/vents/vertical_steam_vent.h"
#include "tests/objects/vents/vent_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::VentTest;

// Checks how vents turn steam contact into effects on the hero and how delays, cycles and ids
// switch them. The fixture builds a vent, initialises it with its parameters and lets time pass
// while the column grows until it touches him. Pushes and gravity changes are then read from his
// status effects under a key per kind of vent, which is how several vents can share one effect.
// Tests that stop a column or destroy a vent check that the effect is withdrawn.
constexpr const char* RIGHT_KEY = "right__horizontalSteamVent";
constexpr const char* LEFT_KEY = "left__horizontalSteamVent";

TEST_F(VentTest, TwoRightBlowingVentsPushOnceUntilNeitherTouches) {
  MakeQuib(1, 3);
  const float walk = m_quib->quibMovementController()->movementSpeed();
  // Both vents stand at the same spot, so their columns reach the hero together. At about 10 units
  // a second a column from x = -4 ends near x = 1 after half a second.
  HorizontalSteamVent& a = Vent<HorizontalSteamVent, RotatableSteam>({-4, 0.5f}, 0);
  HorizontalSteamVent& b = Vent<HorizontalSteamVent, RotatableSteam>({-4, 0.5f}, 0);
  EXPECT_EQ(a.ventType(), RIGHT_KEY);
  Wait(0.5f);
  ASSERT_TRUE(a.personalSteamIsTriggeringQuib());
  ASSERT_TRUE(b.personalSteamIsTriggeringQuib());
  // The first form is pushed at 1.5 times his walking speed. Adding up both vents would give 3
  // times.
  EXPECT_FLOAT_EQ(Effects().additionalVelocityOf(RIGHT_KEY).x, walk * 1.5f) << "one push, not two";
  EXPECT_EQ(VentRegistry::Current().lists[RIGHT_KEY].size(), 2u);

  // Only the column is switched off, not the vent, so the vent has to notice the lost contact
  // through its column.
  a.steam()->Object().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Effects().additionalVelocityOf(RIGHT_KEY).x, walk * 1.5f) << "the other still touches";
  b.steam()->Object().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Effects().additionalVelocityOf(RIGHT_KEY).x, 0.0f);
  EXPECT_FALSE(a.isTriggeringQuib());
}

TEST_F(VentTest, ALeftAndARightVentWriteTheirOwnKeys) {
  MakeQuib(2, 3);
  const float walk = m_quib->quibMovementController()->movementSpeed();
  HorizontalSteamVent& right = Vent<HorizontalSteamVent, RotatableSteam>({-4, 0.75f}, 0);
  // Turned by 180 degrees, this vent blows from x = 4 towards the hero and takes the left key.
  HorizontalSteamVent& left = Vent<HorizontalSteamVent, RotatableSteam>({4, 0.75f}, 180);
  EXPECT_EQ(left.ventType(), LEFT_KEY);
  Wait(0.5f);
  ASSERT_TRUE(right.isTriggeringQuib());
  ASSERT_TRUE(left.isTriggeringQuib());
  // The two pushes are equal and opposite, so their sum would hide a missing one; each key is read
  // by itself. The second form gets a factor of 1.1, against 1.5 for the first.
  EXPECT_NEAR(Effects().additionalVelocityOf(RIGHT_KEY).x, walk * 1.1f, 1e-4f);
  EXPECT_NEAR(Effects().additionalVelocityOf(LEFT_KEY).x, -walk * 1.1f, 1e-4f);
}

TEST_F(VentTest, TheBruiserIsNotMovedButStillRegistersContact) {
  MakeQuib(3, 3);
  HorizontalSteamVent& side = Vent<HorizontalSteamVent, RotatableSteam>({-4, 1}, 0);
  VerticalSteamVent& rising = Vent<VerticalSteamVent, VerticalSteam>({0, -1.5f}, 0);
  UnderwaterBubbleVent& bubbles = Vent<UnderwaterBubbleVent, UnderwaterBubbles>({0.5f, -0.5f}, 0);
  // A fall this fast is cut to 6 for the first form in rising steam, so an unchanged -10 at the
  // end shows that the third form is left alone.
  m_quib->quibMovementController()->baseVelocity = {0, -10};
  Wait(0.5f);
  EXPECT_TRUE(side.isTriggeringQuib());
  EXPECT_TRUE(rising.isTriggeringQuib());
  EXPECT_TRUE(bubbles.isTriggeringQuib());
  EXPECT_EQ(Effects().additionalVelocityOf(RIGHT_KEY), engine::Vec2{});
  EXPECT_EQ(Effects().additionalVelocityOf("upBubbleVents"), engine::Vec2{});
  EXPECT_FLOAT_EQ(Effects().gravityModifierOf(VerticalSteamVent::_ventTypeKey), 0.0f);
  EXPECT_FLOAT_EQ(m_quib->quibMovementController()->baseVelocity.y, -10.0f);
}

TEST_F(VentTest, BubblesPushTheTwoSmallerFormsUpAtTheirOwnSpeeds) {
  struct Case {
    int form;
    float push;
  };
  for (const Case& c : {Case{1, 9.5f}, Case{2, 7.5f}}) {
    SCOPED_TRACE(c.form);
    MakeQuib(c.form, 3);
    // Its impact ray starts inside the floor, which it therefore passes through.
    UnderwaterBubbleVent& vent = Vent<UnderwaterBubbleVent, UnderwaterBubbles>({0, -0.5f}, 0);
    Wait(0.5f);
    ASSERT_TRUE(vent.isTriggeringQuib());
    EXPECT_FLOAT_EQ(Effects().additionalVelocityOf("upBubbleVents").y, c.push);
    // The push is read straight after the destruction with no step between, so it must be
    // withdrawn at once.
    engine::DestroyNow(&vent.Object());
    EXPECT_FLOAT_EQ(Effects().additionalVelocityOf("upBubbleVents").y, 0.0f) << "gone with its column";
    // The next case makes its own hero, so this one has to go first.
    engine::DestroyNow(&m_quib->Object());
  }
}

TEST_F(VentTest, TheFirstFormFallingFastIntoRisingSteamIsSlowedToSixAndFallsUpward) {
  MakeQuib(1, 3);
  VerticalSteamVent& vent = Vent<VerticalSteamVent, VerticalSteam>({0, -1.5f}, 0);
  EXPECT_FALSE(VerticalSteamHook::isAffectingQuib());
  QuibMovementController& movement = *m_quib->quibMovementController();
  // In the 0.3 s that follow the column grows about 3 units, from y = -1.5 to 1.5, and meets him
  // while this speed still applies.
  movement.baseVelocity = {0, -10};
  Wait(0.3f);
  ASSERT_TRUE(vent.isTriggeringQuib());
  EXPECT_FLOAT_EQ(movement.baseVelocity.y, -6.0f);
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), -1.0f) << "gravity reversed";
  EXPECT_TRUE(VerticalSteamHook::isAffectingQuib()) << "the hero's slam hears of it";

  // The capture starts here, so the message found below belongs to the stop and not to the earlier
  // contact.
  engine::test::LogCapture log;
  vent.steam()->Object().SetActive(false);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Got notice that a all vertical steams stopped triggering Quib."));
  // The total modifier is back at its normal 1 without another step, so the stop takes effect
  // during the deactivation.
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 1.0f);
  EXPECT_FALSE(VerticalSteamHook::isAffectingQuib());
}

TEST_F(VentTest, RisingSteamHoldsTheAgileFormInTheAirOnlyWhileHeFalls) {
  MakeQuib(2, 3);
  VerticalSteamVent& vent = Vent<VerticalSteamVent, VerticalSteam>({0, -1.5f}, 0);
  QuibMovementController& movement = *m_quib->quibMovementController();
  // He starts on the floor: no hover there.
  Wait(1.0f);
  ASSERT_TRUE(vent.isTriggeringQuib());
  EXPECT_FLOAT_EQ(Effects().gravityModifierOf(VerticalSteamVent::_ventTypeKey), 0.0f);
  // After a second the column reaches well above this height, so he stays in the steam once lifted
  // off the floor.
  HeroController().SetPosition(HeroController().position() + engine::Vec2{0, 3});
  movement.baseVelocity = {2, -4};
  Step(2);
  // The hover clears only the falling part of his velocity; the sideways 2 is kept.
  EXPECT_EQ(movement.baseVelocity, (engine::Vec2{2, 0}));
  EXPECT_FLOAT_EQ(Effects().gravityModifierOf(VerticalSteamVent::_ventTypeKey), -1.0f);
  // An upward speed ends the hover by the next step even though he is still in the steam.
  movement.baseVelocity = {0, 3};
  Step();
  EXPECT_FLOAT_EQ(Effects().gravityModifierOf(VerticalSteamVent::_ventTypeKey), 0.0f) << "on his way up";
}

TEST_F(VentTest, WithoutTheHeroTheVentsWriteNothingAndDoNotFail) {
  HorizontalSteamVent& side = Vent<HorizontalSteamVent, RotatableSteam>({20, 1}, 0);
  VerticalSteamVent& rising = Vent<VerticalSteamVent, VerticalSteam>({22, 0}, 0);
  Wait(0.5f);
  // Switching off runs the vents' clean-up as well, which must also cope with no hero. There is no
  // value to compare, so reaching the end is the test.
  side.Object().SetActive(false);
  rising.Object().SetActive(false);
  SUCCEED();
}

TEST_F(VentTest, ACycleWithAnOffTimeOfNoneTurnsOffAndOnInOneFrame) {
  auto& ids = Parameter<ActiveDeactiveEventIdDoodadParameter>();
  ids.m_activeEventId = "go";
  HorizontalSteamVent& vent = Vent<HorizontalSteamVent, RotatableSteam>({20, 5}, 0, {&ids});
  Wait(1.0f);
  EXPECT_FALSE(vent.isOn()) << "waits for its id";
  // The timing is written to the vent directly, while it still waits for its id, so the cycle that
  // starts with the id uses these values.
  vent.alwaysOn = false;
  vent.onDuration = 2.0f;
  vent.offDuration = 0.0f;
  SendId("go");
  EXPECT_TRUE(vent.isOn());
  Wait(1.9f);
  // After 1.9 s the column is about 19 units long, far from the length of a fresh one, so a
  // restart shows as a sudden drop.
  const float grown = Length(*vent.steam(), true);
  EXPECT_GT(grown, 15.0f);
  // The loop stops at the first frame in which the column is shorter, at most 20 frames around the
  // 2 s mark. A vent seen off in any of them fails the test.
  for (int i = 0; i < 20 && Length(*vent.steam(), true) >= grown; ++i) {
    Step();
    EXPECT_TRUE(vent.isOn()) << "never seen off";
  }
  EXPECT_LT(Length(*vent.steam(), true), 1.0f) << "it went off and on again: a fresh column";
  EXPECT_TRUE(vent.steam()->isRunning());
}

TEST_F(VentTest, ItsTimingParameterCyclesItOnAndOffOnTheGameClock) {
  auto& timing = Parameter<TimedOnOffParameter>();
  timing.m_alwaysOn = false;
  timing.m_onTime = 2.0f;
  timing.m_offTime = 1.0f;
  HorizontalSteamVent& vent = Vent<HorizontalSteamVent, RotatableSteam>({20, 5}, 0, {&timing});
  // Times since the start, each checked after the one before it.
  const struct {
    float at;
    bool on;
  } cases[] = {{0.1f, true}, {1.9f, true}, {2.1f, false}, {2.9f, false}, {3.1f, true}, {4.9f, true}, {5.1f, false}};
  float now = 0.0f;
  for (const auto& c : cases) {
    Wait(c.at - now);
    now = c.at;
    EXPECT_EQ(vent.isOn(), c.on) << "at " << c.at << " s";
  }
  // The pause begins at 5.1 s, inside the off phase that would end at 6.
  m_manager->Pause(true);
  Step(120);
  EXPECT_FALSE(vent.isOn()) << "a pause holds the phase";
}

TEST_F(VentTest, ACycleWithAnOnTimeBelowOneSecondIsRefusedAndTheVentStaysInert) {
  auto& timing = Parameter<TimedOnOffParameter>();
  timing.m_alwaysOn = false;
  timing.m_onTime = 0.5f;
  timing.m_offTime = 1.0f;
  // The error is logged while the vent is initialised, so the capture has to exist before the vent
  // does.
  engine::test::LogCapture log;
  HorizontalSteamVent& vent = Vent<HorizontalSteamVent, RotatableSteam>({20, 5}, 0, {&timing});
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "On Time can't be less than 1!"));
  Wait(3.0f);
  EXPECT_FALSE(vent.isOn());
  EXPECT_EQ(vent.steam(), nullptr) << "no column is made";
}

TEST_F(VentTest, ADeactivationDuringTheDelayCancelsItAndTheVentStaysOff) {
  auto& delay = Parameter<DelayParameter>();
  delay.m_delayTimeInSeconds = 1.0f;
  auto& ids = Parameter<ActiveDeactiveEventIdDoodadParameter>();
  ids.m_deactiveEventId = "stop";
  // This vent has the same delay but no ids, so it shows that the delay has run out by 1.5 s and
  // that the id stops only a vent that was given it.
  HorizontalSteamVent& plain = Vent<HorizontalSteamVent, RotatableSteam>({20, 5}, 0, {&delay});
  HorizontalSteamVent& stopped = Vent<HorizontalSteamVent, RotatableSteam>({20, 8}, 0, {&delay, &ids});
  Wait(0.5f);
  SendId("stop");
  Wait(1.0f);
  EXPECT_TRUE(plain.isOn());
  EXPECT_FALSE(stopped.isOn());
  Wait(3.0f);
  EXPECT_FALSE(stopped.isOn());
}

TEST_F(VentTest, TheDelayCountsTheGameClock) {
  auto& delay = Parameter<DelayParameter>();
  delay.m_delayTimeInSeconds = 1.0f;
  HorizontalSteamVent& vent = Vent<HorizontalSteamVent, RotatableSteam>({20, 5}, 0, {&delay});
  Wait(0.5f);
  m_manager->Pause(true);
  Step(120);
  EXPECT_FALSE(vent.isOn());
  m_manager->Pause(false);
  // Counted without the pause this makes 0.95 s, just short of the delay; the next 0.1 s brings it
  // to 1.05.
  Wait(0.45f);
  EXPECT_FALSE(vent.isOn());
  Wait(0.1f);
  EXPECT_TRUE(vent.isOn());
}

TEST_F(VentTest, DirectionNamesGoToTheNearestAxisWithTiesToUpThenDownThenRight) {
  struct Case {
    engine::Vec2 axis;
    const char* name;
  };
  // On a diagonal the vertical axis wins, so (-1, 1) is up and (1, -1) is down. Sideways names
  // need the larger part in x, as in (0.9, 0.1).
  const Case cases[] = {{{0, 1}, "up"},    {{0, -1}, "down"},   {{1, 0}, "right"},  {{-1, 0}, "left"},
                        {{1, 1}, "up"},    {{-1, 1}, "up"},     {{1, -1}, "down"},  {{-1, -1}, "down"},
                        {{0.9f, 0.1f}, "right"}, {{-0.9f, 0.1f}, "left"}};
  for (const Case& c : cases) EXPECT_EQ(BaseVent::GetDirectionName(c.axis), c.name) << c.axis.x << ", " << c.axis.y;
}

}  // namespace
}  // namespace game
