// The hero in a cutscene's hands: the shipped hero and graph on the test floor, turned, moved, held and
// walked by his own story states and by one-state level graphs that host a single action.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/contracts/i_universe.h"
#include "engine/audio/audio.h"
#include "engine/audio/voice.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "hero/i_warp_point.h"
#include "hero/status_effect_controller.h"
#include "presentation/anim/anim.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

/// A room of known bounds and position, the active room of the level's universe.
struct RoomUniverse final : engine::Component, IUniverse, IPixelRoom {
  // The const_cast is needed because the method is const yet hands out a mutable room pointer.
  // Clearing `hasRoom` gives the case of a universe that exists but has no active room.
  IPixelRoom* activeRoom() const override { return hasRoom ? const_cast<RoomUniverse*>(this) : nullptr; }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  engine::Bounds bounds() const override { return area; }
  engine::Vec3 position() const override { return origin; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  engine::Bounds area{{0, 5, 0}, {20, 10, 1}};
  // Kept apart from the centre of `area`, so a test can shift where the room stands without moving
  // the centre that the turning cases use, and the other way round.
  engine::Vec3 origin{-5, 2, 0};
  bool hasRoom = true;
};

/// A level's exit at the object's position.
struct WarpStub final : engine::Component, IWarpPoint {
  engine::Vec3 warpPosition() const override { return GetTransform().Position(); }
};

// Drives the hero from outside: `Script` builds a one-action graph on its own object, and the
// stepping helpers advance the game until that script, or the hero's own machine, reaches a named
// state. Scripts and hero tick in the same game, so a test has to step before an action has any
// effect. `Spawn` must come first, since the helpers that read the hero assume he exists.
class ScriptedHeroTest : public test::HeroRoomTest {
protected:
  /// A level script of one state running `action` with `fields` beside a Wait of `hold` seconds, then
  /// "Done": the state lasts as long as the Wait, or the action, whichever is longer.
  engine::Fsm& Script(const std::string& action, const std::string& fields, float hold = 0.0f,
                      const std::string& variables = "{}") {
    // A fresh name for each call keeps the graphs apart in the shared library, as several tests
    // load more than one. The counter goes up before use, so the first graph is "script 1".
    const std::string name = "script " + std::to_string(++m_scripts);
    // `fields` and `variables` are pasted in unquoted and unescaped, so each must already be a
    // valid JSON object. Both actions sit in the one state, and "Done" has no actions or
    // transitions, so a finished script stays there to be seen.
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, R"({"start": "Run", "variables": )" + variables +
                  R"(, "states": [{"name": "Run", "actions": [{"type": ")" + action +
                  R"(", "fields": )" + fields + R"(}, {"type": "Wait", "fields": {"seconds": )" +
                  std::to_string(hold) + R"(}}], "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
    // Created asleep so that the graph is already set when the component wakes.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Script");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(name);
    m_engine.WakeTree(o);
    return fsm;
  }
  static std::string ScriptState(engine::Fsm& fsm) { return fsm.ActiveStateName(); }
  // The state is tested before each step, so a script that is already done costs no frame. The
  // limit of 600 frames, ten seconds at 60 a second, turns a script that never ends into a false
  // return and not an endless loop.
  bool StepUntilDone(engine::Fsm& fsm, int frames = 600) {
    for (int i = 0; i < frames && ScriptState(fsm) != "Done"; ++i) Step();
    return ScriptState(fsm) == "Done";
  }
  // The same bounded wait as `StepUntilDone`, but on the hero's own state machine.
  bool StepUntil(const std::string& state, int frames = 600) {
    for (int i = 0; i < frames && State() != state; ++i) Step();
    return State() == state;
  }
  RoomUniverse& MakeUniverse() { return engine::SceneObject::Create("Universe").AddComponent<RoomUniverse>(); }
  // The box is 1 wide and is placed by its centre, hence the half added to the face. A `leftFace`
  // of 1.4 puts the centre at 1.9 and the wall from 1.4 to 2.4, standing from 0 to 4 in height.
  engine::BoxCollider& Wall(float leftFace) {
    return Box("wall", {leftFace + 0.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f}, TERRAIN);
  }
  float X() { return HeroController().position().x; }
  // Dereferences the hero directly, so it may only be used after `Spawn`.
  StatusEffectController& Effects() { return *m_quib->statusEffectController(); }

  int m_scripts = 0;
};

// --- turning ----------------------------------------------------------------------------------------------

TEST_F(ScriptedHeroTest, TheTurningActionsFaceTheWayTheirInputsSayOrLeaveTheFacingAlone) {
  Spawn();
  engine::SceneObject& target = engine::SceneObject::Create("Target");
  struct Case {
    const char* name;
    const char* action;
    const char* fields;
    bool startRight;
    std::optional<float> universeCentre;   // none: no universe
    std::optional<float> targetX;          // none: the target is left unset
    bool expectRight;
  };
  // A row that expects a turn starts the hero facing the other way, so an action that did nothing
  // would fail it. "no universe" and "target unset" start with the facing they expect, which shows
  // that the action left it alone. The two exact-centre rows pin the tie: it counts as the centre
  // being on the right, so facing away from it gives left.
  const Case cases[] = {
      {"face left", "FaceQuibLeftOrRightAction", R"({"m_faceRight": false})", true, {}, {}, false},
      {"face right", "FaceQuibLeftOrRightAction", R"({"m_faceRight": true})", false, {}, {}, true},
      {"face missing is right", "FaceQuibLeftOrRightAction", "{}", false, {}, {}, true},
      {"centre on the left", "FaceQuibRoomCenterAction", "{}", true, -3.0f, {}, false},
      {"centre on the right", "FaceQuibRoomCenterAction", "{}", false, 3.0f, {}, true},
      {"exactly on the centre", "FaceQuibRoomCenterAction", "{}", false, 0.0f, {}, true},
      {"away from the centre", "FaceQuibRoomCenterAction", R"({"m_faceAwayFromCenter": true})", true, 3.0f, {}, false},
      {"away from the exact centre", "FaceQuibRoomCenterAction", R"({"m_faceAwayFromCenter": true})", true, 0.0f, {},
       false},
      {"no universe", "FaceQuibRoomCenterAction", "{}", false, {}, {}, false},
      {"target on the left", "FaceQuibTargetTransformAction", R"({"m_target": {"var": "target"}})", true, {}, -3.0f,
       false},
      {"target on the right", "FaceQuibTargetTransformAction", R"({"m_target": {"var": "target"}})", false, {}, 3.0f,
       true},
      {"away from the target", "FaceQuibTargetTransformAction",
       R"({"m_target": {"var": "target"}, "m_faceAwayFromTarget": true})", false, {}, -3.0f, true},
      {"target unset", "FaceQuibTargetTransformAction", "{}", true, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(State(), "Idle");
    RoomUniverse* universe = nullptr;
    if (c.universeCentre) {
      universe = &MakeUniverse();
      // The offset is taken from where the hero stands now, so the row's number is the signed
      // distance to the centre: with him at 0.2, a value of -3 puts it at -2.8.
      universe->area.center.x = X() + *c.universeCentre;
    }
    Movement().facingRight = c.startRight;
    // The variable is declared for all rows, though only those with a `targetX` fill it. "target
    // unset" doesn't name it in its fields either, so there the action has no target at all.
    engine::Fsm& script = Script(c.action, c.fields, 0.0f, R"({"target": {"type": "object"}})");
    if (c.targetX) {
      // The scene sets the target; here the variable it binds is set before the script's first tick.
      target.GetTransform().SetPosition({X() + *c.targetX, 1.0f, 0.0f});
      engine::fsm::ObjectValue value;
      value.object = engine::Ref<engine::SceneObject>(target);
      script.FindVariable("target")->Set<engine::fsm::ObjectValue>(value);
    }
    ASSERT_TRUE(StepUntilDone(script));
    EXPECT_EQ(Movement().facingRight, c.expectRight);
    // The universe has to go before the next row, because the rows without a `universeCentre` rely
    // on there being none.
    if (universe != nullptr) engine::DestroyNow(&universe->Object());
    engine::DestroyNow(&script.Object());
    Step();
  }
}

// The hero's set-up runs LevelStart once, so a level whose record says "facing left" starts him so; a
// level the table does not know keeps the usual right.
TEST_F(ScriptedHeroTest, TheLevelStartFacesTheWayTheLevelRecordSays) {
  struct Case {
    const char* name;
    const char* currentLevel;
    bool expectRight;
  };
  const Case cases[] = {{"a row facing left", "Forest 1-1", false}, {"no record", "Nowhere 9-9", true}};
  engine::SceneObject& dataObject = engine::SceneObject::Create("GameData", &ServiceLocator::Get()->Object());
  test::GameDataStub& data = dataObject.AddComponent<test::GameDataStub>();
  // Set for both rows, so the hero facing right in the second row comes from the level having no
  // record and not from a different flag.
  data.startFacingLeft = true;
  ServiceLocator::Get()->RegisterService<IGameDataService>(
      dataObject.AddComponent<GenericMBServiceRegistration<IGameDataService>>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level id and the data service must both be in place before `Spawn`, as the facing is
    // chosen during the hero's set-up.
    m_save->level.currentLevelId = c.currentLevel;
    Spawn();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Movement().facingRight, c.expectRight);
    // Each row needs a new hero, since one already set up would not run his level start again.
    engine::DestroyNow(&m_quib->Object());
    Step();
  }
  // The locator is reached through a static accessor, so the stub is taken out again at the end of
  // the test.
  ServiceLocator::Get()->UnregisterService<IGameDataService>();
}

// --- moving and placing -------------------------------------------------------------------------------------

TEST_F(ScriptedHeroTest, AMoveStopsAtAWallWhileAPlacementGoesThroughIt) {
  Spawn();
  // With the hero at 0 his right side is at 0.4 and the wall's face at 1.4, so of the 2 units the
  // script asks for only about 1 is free.
  Wall(X() + 0.4f + 1.0f);   // its face 1 unit ahead of the hero's right side
  const float x0 = X();
  engine::Fsm& move = Script("MoveQuibAction", R"({"m_moveAmount": [2, 0]})");
  ASSERT_TRUE(StepUntilDone(move));
  // The lower bound leaves a little room for a gap at the contact, and also rules out a move that
  // was refused outright because its full length did not fit.
  EXPECT_GT(X() - x0, 0.9f);
  EXPECT_LE(X() - x0, 1.0f + 1e-3f) << "stopped at the wall's face";

  RoomUniverse& universe = MakeUniverse();   // the room stands at (-5, 2): the offset lands beyond the wall
  // The room's position plus the offset gives the landing point: x0 - 2 + 5 = x0 + 3 across and 2
  // + 1 = 3 up. The wall ends at x0 + 2.4, so the hero has to pass it to get there.
  universe.origin = {x0 - 2.0f, 2.0f, 0.0f};
  // He goes back to the near side of the wall. The depth of 0.7 is there so that the final check
  // on z can tell a placement that resets it to 0 from one that leaves it alone.
  m_quib->GetTransform().SetPosition({x0, 0.5225f, 0.7f});
  engine::Fsm& place = Script("MoveQuibRelativeToRoom", R"({"m_offsetFromRoom": [5, 1]})");
  // Just one step, because the landing point is in the air and each further frame would let him
  // fall away from the expected height.
  Step();
  ASSERT_EQ(ScriptState(place), "Done");
  const engine::Vec3 p = m_quib->GetTransform().Position();
  EXPECT_NEAR(p.x, x0 + 3.0f, 1e-3f);
  EXPECT_NEAR(p.y, 3.0f, 0.05f) << "no more than a step of falling since";
  EXPECT_EQ(p.z, 0.0f);
}

TEST_F(ScriptedHeroTest, APlacementWithoutARoomWarpsNobodyAndSaysWhy) {
  Spawn();
  struct Case {
    const char* name;
    bool universe;
    const char* reason;
  };
  const Case cases[] = {{"no universe", false, "no universe"}, {"no active room", true, "no active room"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomUniverse* universe = nullptr;
    if (c.universe) {
      universe = &MakeUniverse();
      universe->hasRoom = false;
    }
    const engine::Vec3 before = m_quib->GetTransform().Position();
    // Opened before the script exists, so that a warning from its first tick is caught, and anew
    // for each row, so that one row's message can't satisfy the other.
    engine::test::LogCapture log;
    engine::Fsm& place = Script("MoveQuibRelativeToRoom", R"({"m_offsetFromRoom": [3, 1]})");
    // The missing room must not leave the script hanging either: the action still has to finish
    // for the graph to reach "Done".
    ASSERT_TRUE(StepUntilDone(place));
    EXPECT_NEAR(m_quib->GetTransform().Position().x, before.x, 1e-4f);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, std::string("MoveQuibRelativeToRoom: ") + c.reason));
    if (universe != nullptr) engine::DestroyNow(&universe->Object());
    engine::DestroyNow(&place.Object());
    Step();
  }
}

// --- gravity --------------------------------------------------------------------------------------------

TEST_F(ScriptedHeroTest, AGravityKeyHoldsForItsStateWhenRestoredAndStaysWhenNot) {
  Spawn();
  // Up in the air with no speed: with gravity cancelled he hangs there.
  const auto lift = [&] {
    HeroController().SetPosition({0.0f, 6.0f});
    m_quib->GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
    Movement().baseVelocity = {};
  };
  engine::Fsm& floating =
      Script("SetQuibGravityModifier", R"({"m_key": "test", "m_gravityModifier": -1, "m_restoreGravityOnExit": true})",
             0.5f);
  Step();
  // The modifiers are added to a base of 1, so 1 + (-1) = 0 means no gravity.
  ASSERT_FLOAT_EQ(Effects().gravityModifier(), 0.0f);
  lift();
  Step(20);
  EXPECT_NEAR(HeroController().position().y, 6.0f, 0.05f) << "floats during the state";
  ASSERT_TRUE(StepUntilDone(floating));
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 1.0f);
  Step(20);
  EXPECT_LT(HeroController().position().y, 5.5f) << "falls normally after it";
  ASSERT_TRUE(StepUntil("Idle"));

  // Uses the key of the first script again, whose -1 was withdrawn on exit. The sum is therefore 1
  // - 0.6 = 0.4.
  engine::Fsm& kept = Script("SetQuibGravityModifier", R"({"m_key": "test", "m_gravityModifier": -0.6})");
  ASSERT_TRUE(StepUntilDone(kept));
  Step(5);
  EXPECT_NEAR(Effects().gravityModifier(), 0.4f, 1e-5f) << "without restore the key stays";

  // A missing key is the empty key: set under "", it is taken back by a script naming no key at all.
  engine::Fsm& empty = Script("SetQuibGravityModifier", R"({"m_key": "", "m_gravityModifier": 1})");
  ASSERT_TRUE(StepUntilDone(empty));
  // Different keys add up: 1 - 0.6 from "test" and + 1 from this script make 1.4. The next script
  // takes back just the latter, which leaves 0.4.
  EXPECT_NEAR(Effects().gravityModifier(), 1.4f, 1e-5f);
  engine::Fsm& unnamed = Script("SetQuibGravityModifier", "{}");
  ASSERT_TRUE(StepUntilDone(unnamed));
  EXPECT_NEAR(Effects().gravityModifier(), 0.4f, 1e-5f);
}

TEST_F(ScriptedHeroTest, AScriptStoppedInsideARestoringGravityStateGivesTheGravityBack) {
  Spawn();
  // The five-second wait keeps the state running well past the five frames stepped here, so the
  // script is cut off inside it and doesn't leave by its own transition.
  engine::Fsm& script =
      Script("SetQuibGravityModifier", R"({"m_key": "cut", "m_gravityModifier": -1, "m_restoreGravityOnExit": true})",
             5.0f);
  Step(5);
  ASSERT_EQ(ScriptState(script), "Run");
  ASSERT_FLOAT_EQ(Effects().gravityModifier(), 0.0f);
  script.Object().SetActive(false);
  // Checked with no step in between: the gravity must come back as part of the deactivation
  // itself, since a script that is switched off can't be relied on to tick again.
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 1.0f);
}

// --- holding --------------------------------------------------------------------------------------------

TEST_F(ScriptedHeroTest, AHoldPutsTheHeroBackWhereItFoundHimWithHisVelocityOrNone) {
  Spawn();
  struct Case {
    const char* name;
    bool removeVelocity;
    engine::Vec2 expected;
  };
  const Case cases[] = {{"keeps the velocity", false, {1.5f, 0.0f}}, {"removes the velocity", true, {0.0f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hero's own hold: no locomotion runs, so the velocity set here is his until the script takes it.
    Machine().SendEvent("storyHold");
    Step();
    ASSERT_EQ(State(), "StoryHold");
    Movement().baseVelocity = {1.5f, 0.0f};
    Step(2);
    // Read after the last step and before the script's first tick, because the hero is still
    // drifting at 1.5 units a second and the hold returns him to the spot where it found him.
    const engine::Vec2 where = HeroController().position();
    // The hold lasts 0.2 seconds, about 12 frames, which leaves time to check the stop at entry
    // and to shove him before the state's exit puts him back.
    engine::Fsm& hold = Script("PauseQuibVelocity",
                               std::string(R"({"m_removeVelocity": )") + (c.removeVelocity ? "true" : "false") + "}",
                               0.2f);
    Step();
    EXPECT_EQ(Movement().baseVelocity.x, 0.0f) << "stopped at entry";
    HeroController().SetPosition(where + engine::Vec2{0.0f, 0.5f});   // something shoves him meanwhile
    ASSERT_TRUE(StepUntilDone(hold));
    EXPECT_NEAR(HeroController().position().x, where.x, 1e-4f);
    EXPECT_NEAR(HeroController().position().y, where.y, 1e-4f);
    // By now the state has been left, so this is the velocity after the exit: the 1.5 he had
    // before the hold, or zero when the script was told to remove it.
    EXPECT_EQ(Movement().baseVelocity.x, c.expected.x);
    EXPECT_EQ(Movement().baseVelocity.y, c.expected.y);
    engine::DestroyNow(&hold.Object());
    // His own hold has to run out first, as the next row sends "storyHold" again and expects to
    // start from Idle.
    ASSERT_TRUE(StepUntil("Idle"));
  }
}

TEST_F(ScriptedHeroTest, TheVillagerWaitCountsOnlyUnpausedGameTime) {
  Spawn();
  // The wait is one second and the steps are 1/60 s. Up to the first check 30 + 24 unpaused frames
  // count, 0.9 s, so it still runs; 12 more make 1.1 s and it is done. Had the 120 paused frames
  // counted, it would have ended during the pause.
  engine::Fsm& wait = Script("QuibDetectVillagerAction", R"({"m_waitTime": 1})");
  Step(30);   // 0.5 s
  m_manager->Pause(true, true);
  Step(120);   // 2 s held
  m_manager->Pause(false);
  Step(24);   // 2.9 s in all
  EXPECT_EQ(ScriptState(wait), "Run");
  Step(12);   // 3.1 s
  EXPECT_EQ(ScriptState(wait), "Done");
}

// --- forced walks -----------------------------------------------------------------------------------------

// The uncontrolled walk goes the way the script asks: its direction reaches the forced walk through the
// machine's "forceWalkLeft", which the walk's own facing cannot lose.
TEST_F(ScriptedHeroTest, AnUncontrolledWalkGoesThreeUnitsTheWayTheScriptAsks) {
  Spawn();
  struct Case {
    const char* name;
    bool right;
  };
  for (const Case c : {Case{"left", false}, Case{"right", true}}) {
    SCOPED_TRACE(c.name);
    // He starts facing against the requested way, so a walk that simply followed his facing would
    // go in the wrong direction.
    Movement().facingRight = !c.right;
    const float x0 = X();
    engine::test::LogCapture log;
    engine::Fsm& script =
        Script("UncontrolledQuibMovement", std::string(R"({"m_moveQuibRight": )") + (c.right ? "true" : "false") + "}");
    Step();
    EXPECT_EQ(State(), "ForcedWalk");
    // The action only starts the walk and doesn't wait for it: the script is finished while the
    // hero has just entered his forced walk.
    EXPECT_EQ(ScriptState(script), "Done");
    ASSERT_TRUE(StepUntil("Idle"));
    // The sign makes the distance positive for either direction: going left from 0 to -3.02 gives
    // 3.02. A walk the wrong way comes out negative and fails the lower bound.
    const float walked = (X() - x0) * (c.right ? 1.0f : -1.0f);
    EXPECT_GE(walked, 3.0f - 1e-4f);
    EXPECT_LE(walked, 3.09f) << "stops within a physics step past the distance";
    EXPECT_EQ(Movement().facingRight, c.right);
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, " Forcing Quib to walk."));
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, " No longer forcing Quib to walk."));
    engine::DestroyNow(&script.Object());
  }
}

// The forced walk ignores the buttons, and its exit sends "forceIdle": a knock-back that cuts the walk
// short ends with it.
TEST_F(ScriptedHeroTest, AForcedWalkIgnoresTheButtonsAndItsExitEndsAKnockBack) {
  Spawn();
  const float x0 = X();
  // Left is held against a forced walk to the right, so his position tells which of the two moved
  // him.
  Hold({ButtonCode::Left});
  Movement().ForceMove(true);
  Step(15);
  EXPECT_EQ(State(), "ForcedWalk");
  EXPECT_GT(X(), x0) << "walks right with Left held";
  Hold({});
  Movement().HitTaken({-1.0f, 0.0f});
  // One step is enough to see both the walk cut short by the hit and the knock-back ended, so the
  // test never catches him in the knock-back.
  Step();
  EXPECT_EQ(State(), "Idle") << "the walk's exit sent forceIdle after the hit";
}

// --- the exit ---------------------------------------------------------------------------------------------

TEST_F(ScriptedHeroTest, TheWalkToTheWarpEndsPastItsLineAndWithoutOneFinishesAtOnce) {
  Spawn();
  {
    engine::test::LogCapture log;
    Machine().SendEvent("storyWalkToWarp");
    // Two frames, so that the walk can be entered and left again when it finds no warp.
    Step(2);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Could not find a WarpPoint to walk to!"));
    // Giving up early must not leave the input blocked, or the player would be stuck without
    // control.
    EXPECT_TRUE(Movement().allowInput());
  }
  engine::SceneObject& warpObject = engine::SceneObject::Create("Warp");
  warpObject.AddComponent<WarpStub>();
  const float x0 = X();
  warpObject.GetTransform().SetPosition({x0 - 4.0f, 1.0f, 0.0f});
  Hold({ButtonCode::Right});   // the walk goes whatever the buttons say
  Machine().SendEvent("storyWalkToWarp");
  Step();
  ASSERT_EQ(State(), "WalkToWarp");
  EXPECT_FALSE(Movement().facingRight);
  EXPECT_FALSE(Movement().allowInput());
  // Keeps the position from before the latest step, so that after the loop `lastX` and `X()` lie
  // on either side of the frame that ended the walk.
  float lastX = X();
  // The bound of 6 units, 2 past the warp, ends the loop if the walk never stops; the check for
  // Idle then fails.
  while (State() == "WalkToWarp" && X() > x0 - 6.0f) {
    lastX = X();
    Step();
  }
  EXPECT_EQ(State(), "Idle");
  // Together with the next check this fixes the stop to one frame. With x0 at 0, a walk ending at
  // -4.05 after a frame at -3.97 passes, while one that ran on for another frame would have a
  // `lastX` below -4.
  EXPECT_LT(X(), x0 - 4.0f) << "past the warp's line";
  EXPECT_GE(lastX, x0 - 4.0f) << "and no further than the frame that crossed it";
}

// The walk's input block goes back when it stops short of the level's end, and stays when the level's
// end came during it.
TEST_F(ScriptedHeroTest, TheWalkToTheWarpGivesTheInputBackUnlessTheLevelEnded) {
  Spawn();
  engine::SceneObject& warpObject = engine::SceneObject::Create("Warp");
  warpObject.AddComponent<WarpStub>();
  struct Case {
    const char* name;
    bool levelEnds;
    bool expectInput;
  };
  const Case cases[] = {{"a distance limit short of the warp", false, true}, {"the level ended", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // His own hold runs no locomotion for a second, so the script's walk alone moves him.
    Machine().SendEvent("storyHold");
    Step();
    ASSERT_EQ(State(), "StoryHold");
    const float x0 = X();
    // The warp is 5 units ahead and the walk is limited to 2, so the distance ends it and the
    // crossing of the warp's line plays no part.
    warpObject.GetTransform().SetPosition({x0 + 5.0f, 1.0f, 0.0f});
    engine::Fsm& walk = Script("WalkToWarpAction", R"({"m_walkDistance": 2})");
    Step();
    EXPECT_FALSE(Movement().allowInput());
    if (c.levelEnds) {
      // Ten frames in, the walk is under way but not over, so the event reaches it while it holds
      // the input.
      Step(10);
      EventBus::instance().Raise(LevelEndReachedEvent());
    }
    ASSERT_TRUE(StepUntilDone(walk));
    EXPECT_NEAR(X() - x0, 2.0f, 0.1f) << "stopped at its distance, 3 short of the warp";
    EXPECT_EQ(Movement().allowInput(), c.expectInput);
    // After the level's end the walk leaves its block in place, so the test lifts it by the same
    // key. In the other row the block is already gone.
    Movement().InputActive("__walkToWarpInputKey", true);
    engine::DestroyNow(&walk.Object());
    // Any speed left over from the walk is cleared, so that the hero comes to Idle at rest.
    Movement().baseVelocity = {};
    ASSERT_TRUE(StepUntil("Idle"));
  }
}

TEST_F(ScriptedHeroTest, TheDissolveStopsTheHeroPlaysOnceAndNeverGivesHimBack) {
  Spawn();
  // He is given some speed first, as otherwise the zero velocity checked below would prove
  // nothing.
  Movement().baseVelocity = {2.0f, 0.0f};
  Movement().BitStreamed();
  Step();
  ASSERT_EQ(State(), "BitStream");
  EXPECT_EQ(Movement().baseVelocity.x, 0.0f);
  EXPECT_EQ(Movement().baseVelocity.y, 0.0f);
  ASSERT_NE(m_quib->characterAnimation(), nullptr);
  EXPECT_TRUE(m_quib->characterAnimation()->IsPlaying("depixel"));
  EXPECT_FALSE(Movement().allowInput());
  // Counts the voices that are playing a clip with this name in its path. The clip is tested first
  // because a voice may have none.
  const auto dissolves = [] {
    int count = 0;
    for (const engine::Voice& v : engine::Audio::Voices())
      if (v.clip && v.clip.path().find("QuibDepixel") != std::string::npos) ++count;
    return count;
  };
  EXPECT_EQ(dissolves(), 1);
  Movement().Idle();   // a stray "forceIdle"
  Hold({ButtonCode::Right});
  // Two seconds with Right held, long enough for the stray event or the button to pull him out of
  // the state if either could.
  Step(120);
  EXPECT_EQ(State(), "BitStream");
  EXPECT_FALSE(Movement().allowInput());
  // At most one and not exactly one, because the sound may have finished by now and its voice be
  // gone. Two would mean that the state had started it again.
  EXPECT_LE(dissolves(), 1) << "the sound played once";
}

}  // namespace
}  // namespace game
