// The shuttling platform's graph and its actions, and the sideways walk, on the real physics scene.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/base/i_gameplay_manager.h"
#include "core/base/register_core_base_types.h"
#include "core/doodads/doodad.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/fsm/variable.h"
#include "framework/events/pause_event.h"
#include "objects/platforms/doodad_move_action.h"
#include "objects/platforms/doodad_state_action.h"
#include "objects/platforms/moving_platform_parameters.h"
#include "objects/register_objects_types.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Drives platform and walk graphs through a real physics scene and checks where the moved object
// ends up and how long each state lasts. Each case builds a fresh ActionRoom, which registers the
// types, adds two graph texts and wakes a pause stub. It then wakes an object whose Fsm names a
// graph and runs frames until the active state changes. Expected places and frame counts follow
// from speed, distance and duration. A test pauses the game by replacing the stub's pause data
// between frames.
std::string ShippedGraph(const std::string& file) {
  std::ifstream in(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/" + file);
  // A file that cannot be opened raises no error here: the result is an empty string.
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stands in for the gameplay manager. It is installed on waking and uninstalled on destruction, so
// the next room's stub does not meet a leftover one.
struct PauseStub final : engine::Component, IGameplayManager {
  void Awake() override { IGameplayManager::Install(*this); }
  void OnDestroy() override { IGameplayManager::Uninstall(*this); }
  const PauseEvent& pauseData() const override { return pause; }
  PauseEvent pause{false, false};
};

// Adds nothing to Doodad; it gives the walk tests a concrete component to attach.
struct Walker final : Doodad {};

struct ActionRoom {
  engine::test::PhysicsScene scene;
  PauseStub* manager = nullptr;

  ActionRoom() {
    // Types are registered before the graph texts are added, because graphs name their actions by
    // type string.
    engine::TypeRegistry& registry = scene.engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    RegisterCoreBaseTypes(registry);
    RegisterObjectsTypes(registry);
    engine::fsm::FsmRuntime::Current().Library().AddText("moving_platform", ShippedGraph("moving_platform.json"));
    engine::fsm::FsmRuntime::Current().Library().AddText("doodad_patrol", ShippedGraph("doodad_patrol.json"));
    engine::SceneObject& m = scene.engine.CreateObjectAsleep("GameplayManager");
    manager = &m.AddComponent<PauseStub>();
    scene.engine.WakeTree(m);
  }

  void SetPaused(bool paused) { manager->pause = PauseEvent(paused, false); }

  /// A rig: the parameters on the root, a 1 x 1 platform on `layer` at the origin running the graph.
  engine::SceneObject& Rig(float speed, float pause, engine::Vec3 delta, int layer = 16, bool parameters = true) {
    // Created asleep so that the parameters, layer, collider and graph are all in place before
    // WakeTree starts the components.
    engine::SceneObject& root = scene.engine.CreateObjectAsleep("Rig");
    if (parameters) {
      MovingPlatformParameters& p = root.AddComponent<MovingPlatformParameters>();
      p.speed = speed;
      p.pauseDuration = pause;
      p.positionDelta = delta;
    }
    engine::SceneObject& platform = scene.engine.CreateObjectAsleep("Platform", &root);
    platform.SetLayer(layer);
    platform.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    platform.AddComponent<engine::Fsm>().SetGraph("moving_platform");
    scene.engine.WakeTree(root);
    return platform;
  }
  static std::string State(engine::SceneObject& o) {
    const engine::fsm::Machine* m = o.GetComponent<engine::Fsm>()->Machine();
    // Without a machine this returns a readable text, so a failed state comparison shows the cause
    // instead of crashing.
    return m != nullptr ? m->ActiveStateName() : "(no machine)";
  }
  static engine::Vec3 Delta(engine::SceneObject& o) {
    return o.GetComponent<engine::Fsm>()->Machine()->FindVariable("positionDelta")->Get<engine::Vec3>();
  }
};

TEST(PlatformActions, TheMoveEndsAtItsDeltaOrAtTerrainButNeverOnItsOwnCollider) {
  struct Case {
    const char* name;
    int layer;
    bool wall;         // terrain whose left face is at x = 2
    float minX, maxX;  // where the move ends
  };
  // The platform is 1 wide, so its right face is at x + 0.5. With the wall's face at 2, stopping
  // at x = 1.4 leaves a gap of 0.1. One fixed step covers 3 * 0.02 = 0.06, so the stop may come up
  // to that much later. The second case puts the platform on the wall's own layer 10, where a
  // probe that counted the platform's collider would end the move at once.
  const Case cases[] = {
      {"on the platform layer, to its end", 16, false, 3.0f, 3.0f},
      {"on the terrain layer, to its end", 10, false, 3.0f, 3.0f},
      {"turns at terrain within the probe", 16, true, 1.4f, 1.4f + 3.0f * 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionRoom fresh;
    if (c.wall) fresh.scene.Box("wall", {2.5f, 0, 0}, {1, 4, 1}, 10);
    engine::SceneObject& p = fresh.Rig(3.0f, 1.0f, {3, 0, 0}, c.layer);
    ASSERT_TRUE(engine::test::StepUntil(fresh.scene.engine, [&] { return ActionRoom::State(p) == "Pause"; }, 200));
    const float x = p.GetTransform().Position().x;
    EXPECT_GE(x, c.minX - 1e-5f);
    EXPECT_LE(x, c.maxX + 1e-5f);
    // The whole delta changes sign even when terrain cut the move short: after about 1.4 units the
    // way back is still -3, not -1.4.
    EXPECT_NEAR(ActionRoom::Delta(p).x, -3.0f, 1e-6f) << "the way back is turned round";
  }
}

TEST(PlatformActions, TheMoveFinishesOnXWhateverYDoes) {
  ActionRoom room;
  engine::SceneObject& p = room.Rig(3.0f, 1.0f, {3, 0, 0});
  engine::test::StepUntil(room.scene.engine, [&] { return ActionRoom::State(p) == "Move"; }, 10);
  // x is already at the end of the delta while y is 5 off. A move that measured its full distance
  // to (3, 0) would not finish within the three steps allowed below.
  p.GetTransform().SetPosition({3.0f, 5.0f, 0});   // something else lifts it on the way
  engine::test::StepUntil(room.scene.engine, [&] { return ActionRoom::State(p) == "Pause"; }, 3);
  EXPECT_EQ(ActionRoom::State(p), "Pause");
}

TEST(PlatformActions, APauseLastsItsDurationOfUnpausedFrames) {
  ActionRoom room;
  // A delta of 0.06 at speed 3 takes 0.02 seconds, so the platform reaches its pause almost at
  // once.
  engine::SceneObject& p = room.Rig(3.0f, 1.5f, {0.06f, 0, 0});
  ASSERT_TRUE(engine::test::StepUntil(room.scene.engine, [&] { return ActionRoom::State(p) == "Pause"; }, 20));
  int unpaused = 0;
  for (int frame = 0; frame < 400 && ActionRoom::State(p) == "Pause"; ++frame) {
    // Frames 45 to 89 are paused. A pause of 1.5 seconds needs 90 unpaused frames at 60 a second,
    // so it should end after about 135 frames in total, well inside the limit of 400.
    room.SetPaused(frame >= 45 && frame < 90);
    if (!DoodadStateAction::gameIsPaused()) ++unpaused;
    room.scene.engine.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(ActionRoom::State(p), "Move");
  EXPECT_NEAR(unpaused, 90, 1);
}

TEST(PlatformActions, APlatformWithoutParametersSaysSoAndKeepsItsVariables) {
  ActionRoom room;
  // Capturing starts before the rig is built, so an error logged while it wakes is caught too.
  engine::test::LogCapture log;
  // With parameters set to false, the speed, pause and delta passed here are not used.
  engine::SceneObject& p = room.Rig(0, 0, {}, 16, false);
  engine::test::StepUntil(room.scene.engine, [&] { return ActionRoom::State(p) == "Pause"; }, 10);
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error, {"Platform", "MovingPlatformParameters"}));
  EXPECT_NEAR(p.GetTransform().Position().x, 0.0f, 1e-6f);
}

TEST(PlatformActions, TheWalkCoversItsDistanceInGameSecondsFacingItsWay) {
  ActionRoom room;
  engine::SceneObject& root = room.scene.engine.CreateObjectAsleep("Patrol");
  // The Fsm sits on the root and the doodad on its child, so this also covers a graph that moves a
  // doodad below its own object.
  engine::SceneObject& body = room.scene.engine.CreateObjectAsleep("Walker", &root);
  body.AddComponent<Walker>();
  root.AddComponent<engine::Fsm>().SetGraph("doodad_patrol");
  room.scene.engine.WakeTree(root);
  engine::Fsm& fsm = *root.GetComponent<engine::Fsm>();

  int frames = 0;
  // This first frame brings the graph into Right and is not counted in the walk's length.
  room.scene.engine.Frame(1.0 / 60.0);
  ASSERT_EQ(fsm.Machine()->ActiveStateName(), "Right");
  while (fsm.Machine()->ActiveStateName() == "Right" && frames < 400) {
    room.scene.engine.Frame(1.0 / 60.0);
    ++frames;
  }
  EXPECT_NEAR(frames, 180, 2) << "3 units at 1 a second";
  EXPECT_NEAR(body.GetTransform().Position().x, 3.0f, 0.05f);
  // A few frames let the walk back begin before the facing is read from the sign of the x scale.
  for (int i = 0; i < 3; ++i) room.scene.engine.Frame(1.0 / 60.0);
  EXPECT_EQ(body.GetTransform().LocalScale().x, -1.0f) << "faces left on the way back";

}

TEST(PlatformActions, AnInterruptedWalkGoesOnFromWhereItStoppedWhenPreserved) {
  struct Case {
    bool preserve;
    int framesAfterResume;
  };
  // The walk is 3 units at 1 a second and is stopped after one unit. Preserved, 2 units remain,
  // which is 120 frames; restarted, all 3 are walked again, which is 180.
  for (const Case c : {Case{true, 120}, Case{false, 180}}) {
    SCOPED_TRACE(c.preserve ? "preserved" : "restarted");
    ActionRoom fresh;
    // The JSON is split around the one value that differs between the cases. The global events
    // stop and go allow the walk to be left and entered again from outside.
    const std::string graph = std::string(R"({"start": "Walk", "globals": {"stop": "Rest", "go": "Walk"},
        "states": [{"name": "Walk", "actions": [{"type": "DoodadMoveAction",
                      "fields": {"direction": "right", "preserveDistanceCovered": )") +
                              (c.preserve ? "true" : "false") + R"(}}], "on": {"FINISHED": "Rest"}},
                   {"name": "Rest"}]})";
    engine::fsm::FsmRuntime::Current().Library().AddText("walk", graph);
    engine::SceneObject& o = fresh.scene.engine.CreateObjectAsleep("Walker");
    o.AddComponent<Walker>();
    o.AddComponent<engine::Fsm>().SetGraph("walk");
    fresh.scene.engine.WakeTree(o);
    engine::fsm::Machine& m = *o.GetComponent<engine::Fsm>()->Machine();
    // One frame more than the 60 a unit needs, leaving room for the frame in which the walk
    // starts.
    for (int i = 0; i < 61; ++i) fresh.scene.engine.Frame(1.0 / 60.0);   // one unit
    m.SendEvent("stop");
    // Each event gets a frame of its own, so Rest is really entered before go leads back to Walk.
    fresh.scene.engine.Frame(1.0 / 60.0);
    m.SendEvent("go");
    fresh.scene.engine.Frame(1.0 / 60.0);
    int frames = 0;
    // FINISHED leads to Rest, which ends the count. Had go not led back to Walk, the count would
    // be 0 and the check below would fail.
    while (m.ActiveStateName() == "Walk" && frames < 400) {
      fresh.scene.engine.Frame(1.0 / 60.0);
      ++frames;
    }
    EXPECT_NEAR(frames, c.framesAfterResume, 3);
  }
}

}  // namespace
}  // namespace game
