// The room water with the hero of the recording graph: what enters him into his swimming states and
// out of them, the splashes, the rise and fall to named positions, and what happens when the water or
// its room is missing.
#include "world/water/room_water.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "hero/i_room_water.h"
#include "hero/quib_movement_controller.h"
#include "tests/support/log_capture.h"
#include "tests/world/water/water_fixture.h"
#include "world/water/bruiser_quib_water.h"

namespace game {
namespace {

using test::WaterTest;

TEST_F(WaterTest, TheWaterFillsItsRoomFromTheBottomToItsHeight) {
  RoomWater& water = MakeWater(2.0f, &MakeRoom());
  Step();
  const engine::Bounds box = water.boxCollider()->GetBounds();
  // The room's 20 by 10 tiles span x -10 .. 10 and y -5 .. 5, so the water has to give up the 3 by
  // 3 box that MakeWater sets and reach from the bottom of that area up to its own height of 2.
  EXPECT_NEAR(box.Min().x, -10.0f, 1e-4f);
  EXPECT_NEAR(box.Max().x, 10.0f, 1e-4f);
  EXPECT_NEAR(box.Min().y, -5.0f, 1e-4f);
  EXPECT_NEAR(water.waterLevel(), 2.0f, 1e-4f);
  EXPECT_TRUE(water.boxCollider()->IsTrigger());
  EXPECT_TRUE(water.boxCollider()->IsEnabled());
  // MakeWater sets no layer and adds neither a quad nor a BruiserQuibWater, so these have to come
  // from the water itself.
  EXPECT_EQ(water.Object().Layer(), 4);
  ASSERT_NE(water.quadObject(), nullptr);
  const engine::Vec3 quad = water.quadObject()->GetTransform().Position();
  // The quad is centred on the water: halfway between -5 and 2 is -1.5.
  EXPECT_NEAR(quad.y, -1.5f, 1e-4f);
  EXPECT_NEAR(quad.z, -1000.0f, 1e-3f);
  EXPECT_NE(water.GetComponent<BruiserQuibWater>(), nullptr);
  EXPECT_EQ(IRoomWater::current(), &water);
}

TEST_F(WaterTest, TheHeroEntersFallingAtThreeAndAJumpUpThroughTheSurfaceDoesNotSwim) {
  MakeQuib();
  MakeWater(2.0f, &MakeRoom());
  Step(3);
  QuibMovementController& movement = *m_quib->quibMovementController();

  // Dropped from above at 10 units a second.
  HeroController().SetPosition({0.0f, 5.0f});
  movement.baseVelocity = {0.0f, -10.0f};
  // Three steps must not be enough for the fall from 5 to the surface at 2, or the log capture
  // below would open after the crossing it has to record.
  Step(3);
  ASSERT_NE(State(), "Swim") << "still above the water";
  engine::test::LogCapture log;
  for (int i = 0; i < 30 && State() != "Swim"; ++i) Step();
  ASSERT_EQ(State(), "Swim");
  EXPECT_FLOAT_EQ(movement.baseVelocity.y, -3.0f);
  int entries = 0;
  for (const std::string& line : log.Texts(engine::LogLevel::Info))
    if (line.find("Quib entered water.") != std::string::npos) ++entries;
  EXPECT_EQ(entries, 1) << "the contact and the step's tracking saw one crossing";

  // On his way up through the surface he does not swim; falling back in, he does.
  Machine().SendEvent("waterExit");
  Step();
  // Set before the next step, so that the whole rise from 1 through the surface at 2 counts as a
  // jump.
  movement.isJumpingUp = true;
  HeroController().SetPosition({0.0f, 1.0f});
  movement.baseVelocity = {0.0f, 6.0f};
  for (int i = 0; i < 40; ++i) {
    Step();
    EXPECT_NE(State(), "Swim") << "frame " << i;
  }
  // He must really have come out above the surface at 2; without this check the loop would also
  // pass for a hero who never moved.
  EXPECT_GT(HeroController().position().y, 3.0f);
  movement.isJumpingUp = false;
  movement.baseVelocity = {0.0f, -6.0f};
  for (int i = 0; i < 40 && State() != "Swim"; ++i) Step();
  EXPECT_EQ(State(), "Swim");
}

TEST_F(WaterTest, LeavingTheWaterSendsWaterExitAndTheBruiserNeverSwims) {
  MakeQuib();
  MakeWater(2.0f, &MakeRoom());
  Step(3);
  ASSERT_EQ(State(), "Swim") << "standing in water up to his neck";
  engine::test::LogCapture log;
  HeroController().SetPosition({0.0f, 8.0f});
  Step(3);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Quib exited water."));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Exiting water."));

  m_quib->stats()->SetLevel(3);
  // Back below the surface at 2, now at level 3; the five steps leave time for an entry that must
  // not come.
  HeroController().SetPosition({0.0f, 1.0f});
  Step(5);
  EXPECT_NE(State(), "Swim");
}

TEST_F(WaterTest, SplashesAnimateForCharactersAndSoundAtMostOnceAGameSecond) {
  RoomWater& water = MakeWater(2.0f, &MakeRoom());
  Step();
  Wait(1.1f);   // past the first second of the game clock
  struct Case {
    const char* name;
    int layer;
    float waitBefore;
    int animations;   // new splash objects
    int sounds;       // voices of the splash sound afterwards
  };
  // Sounds are a running total, while animations are counted per case. The second body comes 0.5
  // seconds after the first splash, so the total stays 1. The third comes 0.5 + 0.6 = 1.1 seconds
  // after it, so the total grows to 2, though layer 16 gets no animation.
  const Case cases[] = {
      {"the hero's layer", 20, 0.0f, 1, 1},
      {"a second splash within the second", 23, 0.5f, 1, 1},
      {"a level object on layer 16 after the second", 16, 0.6f, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wait(c.waitBefore);
    const int before = Children(water.Object(), "Splash");
    engine::BoxCollider& body = Body({1.0f, 2.0f}, {1.0f, 1.0f}, c.layer);   // straddles the surface
    water.OnTriggerEnter(body);
    EXPECT_EQ(Children(water.Object(), "Splash") - before, c.animations);
    EXPECT_EQ(SplashSounds(), c.sounds);
  }
  // A body wholly under the surface does not splash.
  Wait(1.1f);
  const int before = Children(water.Object(), "Splash");
  // Layer 23 did animate above, so only the depth can stop this one: the body spans y -0.5 .. 0.5
  // and the surface is at 2.
  water.OnTriggerEnter(Body({1.0f, 0.0f}, {1.0f, 1.0f}, 23));
  EXPECT_EQ(Children(water.Object(), "Splash"), before);
  // The splash objects go five seconds later.
  Wait(5.5f);
  EXPECT_EQ(Children(water.Object(), "Splash"), 0);
}

TEST_F(WaterTest, ANamedPositionMovesTheWaterAtTwoUnitsASecondWithTheHeroFollowing) {
  MakeQuib();
  engine::SceneObject& low = m_engine.CreateObjectAsleep("Low");
  low.GetTransform().SetPosition({0, -4.0f, 0});
  engine::SceneObject& other = m_engine.CreateObjectAsleep("Other");
  other.GetTransform().SetPosition({0, 3.0f, 0});
  // Built by hand because MakeWater wakes the water before returning it, and here the named
  // positions are filled in before the wake.
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Water");
  o.GetTransform().SetPosition({0, -4.0f, 0});
  o.AddComponent<engine::BoxCollider>();
  o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  RoomWater& water = o.AddComponent<RoomWater>();
  water.m_parentRoom = engine::Ref<PixelRoom>(MakeRoom());
  // "low" stands first for height -4 and later for 3, so the height read below tells which of the
  // two entries was kept.
  water.m_eventPositions = {{"low", engine::Ref<engine::SceneObject>(low)},
                            {"high", engine::Ref<engine::SceneObject>(other)},
                            {"low", engine::Ref<engine::SceneObject>(other)},
                            {"", engine::Ref<engine::SceneObject>(other)}};
  m_engine.WakeTree(o);
  Step(3);
  EXPECT_EQ(water.eventPositions().size(), 2u) << "the first of two equal ids is kept, an empty id dropped";
  EXPECT_FLOAT_EQ(water.eventPositions().at("low").y, -4.0f);
  ASSERT_NE(State(), "Swim");

  EventBus::instance().Raise(IdEvent("nothing here"));
  Step(10);
  EXPECT_NEAR(water.waterLevel(), -4.0f, 1e-4f) << "an unknown id is ignored";

  EventBus::instance().Raise(IdEvent("high"));
  const float y0 = water.GetTransform().Position().y;
  Wait(1.0f);
  const float risen = water.GetTransform().Position().y - y0;
  EXPECT_NEAR(risen, 2.0f, 0.1f);
  EXPECT_NEAR(water.waterLevel(), water.GetTransform().Position().y, 1e-4f) << "the collider follows";
  // The bottom stays at -5, so the quad's height is the level minus -5.
  EXPECT_NEAR(water.quadObject()->GetTransform().LocalScale().y, water.waterLevel() + 5.0f, 1e-3f)
      << "the quad follows";

  // Paused it holds still; without a gameplay manager nothing holds it.
  m_manager->Pause(true);
  const float held = water.waterLevel();
  Step(20);
  EXPECT_FLOAT_EQ(water.waterLevel(), held);
  m_manager->Pause(false);
  engine::DestroyNow(&m_manager->Object());
  // The fixture's pointer is cleared along with the object, so that nothing later reaches a
  // destroyed manager through it.
  m_manager = nullptr;
  for (int i = 0; i < 400 && State() != "Swim"; ++i) Step();
  EXPECT_EQ(State(), "Swim") << "the rising water reaches the standing hero";
  Step(200);
  EXPECT_NEAR(water.waterLevel(), 3.0f, 1e-3f);
  EXPECT_EQ(State(), "Swim");
}

TEST_F(WaterTest, WaterWithoutARoomLogsOneErrorAndKeepsItsAuthoredSize) {
  engine::test::LogCapture log;
  RoomWater& water = MakeWater(2.0f, nullptr);
  Step(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "'Water'")) << "the error names the water";
  EXPECT_NEAR(water.boxCollider()->Size().x, 3.0f, 1e-5f);
  // With no room to fit, the box stays 3 high and centred at 2, which puts its top at 2 + 1.5 =
  // 3.5.
  EXPECT_NEAR(water.waterLevel(), 3.5f, 1e-4f);
}

TEST_F(WaterTest, WaterWithoutASplashTemplateWarnsOnce) {
  engine::test::LogCapture log;
  MakeWater(2.0f, &MakeRoom(), false);
  // The capture opens before the water wakes and no step follows, so the warning has to come while
  // MakeWater runs.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(WaterTest, AWaterGoneWithItsRoomReadsAsNoneAndTheHeroLeavesTheWater) {
  MakeQuib();
  MakeWater(2.0f, &MakeRoom());
  Step(3);
  ASSERT_EQ(State(), "Swim");
  EXPECT_NEAR(IRoomWater::depth(), 2.0f - HeroController().position().y, 1e-4f);
  engine::test::LogCapture log;
  // The water is a child of the room, so switching the room off disables it as well.
  m_room->Object().SetActive(false);
  EXPECT_EQ(IRoomWater::current(), nullptr) << "a disabled water is no longer current";
  EXPECT_FLOAT_EQ(IRoomWater::depth(), 0.0f);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Quib exited water."));
  Step(2);
  EXPECT_EQ(State(), "Idle") << "no trigger exit comes from a disabled water";
  m_room->Object().SetActive(true);
  // A water has to be current again here, or the null check after the room is destroyed would
  // prove nothing.
  ASSERT_NE(IRoomWater::current(), nullptr);
  engine::Destroy(m_room->Object());
  Step(2);
  EXPECT_EQ(IRoomWater::current(), nullptr);
  EXPECT_FLOAT_EQ(IRoomWater::depth(), 0.0f);
}

}  // namespace
}  // namespace game
