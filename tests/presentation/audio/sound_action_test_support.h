#pragma once

#include <string>

#include "engine/core/app/application.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game::test {

/// Runs one sound action in a state of its own: the machine waits in "Wait" until "go", enters "Play"
/// with the action, and moves on to "Done" when the state finishes. Clips come from the test fixtures
/// ("resources/Audio/Blip.wav"); the variable "clip" holds that clip, "clips" a list of it, "none" and
/// "target" are unset objects.
class SoundActionTest : public AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    m_engine.App().GetState().contentPath = QUIB_TEST_FIXTURES;
    engine::RegisterFsmTypes(m_engine.Service<engine::TypeRegistry>());
  }

  /// A machine on a new object named `owner` running `action` (its JSON); "go" not yet sent.
  engine::Fsm& Machine(const std::string& action, const std::string& owner = "Npc") {
    const std::string graph = "sound" + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        graph, R"({"start": "Wait", "variables": {
            "clip": {"type": "object", "value": "resources/Audio/Blip.wav"},
            "clips": {"type": "object[]", "value": ["resources/Audio/Blip.wav"]},
            "none": {"type": "object"}, "target": {"type": "object"},
            "low": {"type": "int", "value": 1}, "high": {"type": "int", "value": 2}, "unsetInt": {"type": "int"}},
          "states": [{"name": "Wait", "on": {"go": "Play"}},
                     {"name": "Play", "actions": [)" + action + R"(], "on": {"FINISHED": "Done"}},
                     {"name": "Done"}]})");
    engine::SceneObject& o = m_engine.CreateObjectAsleep(owner);
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(graph);
    m_engine.WakeTree(o);
    return fsm;
  }
  /// Sends "go" and runs one frame; true when the action's state finished.
  bool Run(engine::Fsm& fsm) {
    fsm.SendEvent(engine::fsm::EventName("go"));
    Step(1);
    return fsm.ActiveStateName() == "Done";
  }
  static int BlipPlays() {
    int n = 0;
    for (const engine::Voice& v : engine::Audio::Voices()) n += v.clip.name() == "Blip";
    return n;
  }

  int m_graphs = 0;
};

}  // namespace game::test
