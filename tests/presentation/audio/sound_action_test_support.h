#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/app/application.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game::test {

/// The sound manager as the game makes it, writing down the name of every clip asked for.
class RecordingAudioManager final : public AudioManagerImpl {
public:
  explicit RecordingAudioManager(engine::Preferences* prefs) : m_inner(prefs) {}
  std::vector<std::string> asked;

  Delegate<>& AudioToggled() override { return m_inner.AudioToggled(); }
  Delegate<float>& VolumeChanged() override { return m_inner.VolumeChanged(); }
  bool audioDisabled() const override { return m_inner.audioDisabled(); }
  void SetAudioDisabled(bool disabled) override { m_inner.SetAudioDisabled(disabled); }
  float volume() const override { return m_inner.volume(); }
  void SetVolume(float volume) override { m_inner.SetVolume(volume); }
  bool PlayOneShot(const engine::AudioClip& clip, const AudioChannel& channel,
                   std::shared_ptr<ManagedAudioSource>& handle) override {
    asked.push_back(clip.name());
    return m_inner.PlayOneShot(clip, channel, handle);
  }
  bool PlayResourceOneShot(std::string_view clipName, const AudioChannel& channel,
                           std::shared_ptr<ManagedAudioSource>& handle, bool unloadOnDone) override {
    asked.emplace_back(clipName);
    return m_inner.PlayResourceOneShot(clipName, channel, handle, unloadOnDone);
  }
  void PauseAudio(const std::optional<std::vector<AudioChannel>>& exclude) override { m_inner.PauseAudio(exclude); }
  void UnpauseAudio() override { m_inner.UnpauseAudio(); }
  std::shared_ptr<AudioResources> audioResources() override { return m_inner.audioResources(); }
  void SetAudioResources(std::shared_ptr<AudioResources> r) override { m_inner.SetAudioResources(std::move(r)); }

private:
  Simple2DAudioManagerImpl m_inner;
};

/// Runs one sound action in a state of its own: the machine waits in "Wait" until "go", enters "Play"
/// with the action, and moves on to "Done" when the state finishes. Clips come from the test fixtures
/// ("resources/Audio/Blip.wav"); the variable "clip" holds that clip, "clips" a list of it, "none" and
/// "target" are unset objects.
class SoundActionTest : public AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    auto manager = std::make_unique<RecordingAudioManager>(&m_prefs);
    m_manager = manager.get();
    AudioManager::SetImpl(std::move(manager));
    // The presentation fixtures, named from the tests' root so other test programs can share them
    // (__FILE__ is not always absolute: a compiler cache may rewrite it relative to the build).
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "presentation" / "fixtures").string();
    engine::RegisterFsmTypes(m_engine.Service<engine::TypeRegistry>());
  }

  /// A machine on a new object named `owner` running `action` (its JSON); "go" not yet sent. `setup`
  /// adds components to the object before it wakes.
  engine::Fsm& Machine(const std::string& action, const std::string& owner = "Npc",
                       const std::function<void(engine::SceneObject&)>& setup = {}) {
    const std::string graph = "sound" + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        graph, R"({"start": "Wait", "variables": {
            "clip": {"type": "object", "value": "resources/Audio/Blip.wav"},
            "clips": {"type": "object[]", "value": ["resources/Audio/Blip.wav"]},
            "twice": {"type": "object[]", "value": ["resources/Audio/Blip.wav", "resources/Audio/Blip.wav"]},
            "none": {"type": "object"}, "target": {"type": "object"},
            "low": {"type": "int", "value": 1}, "high": {"type": "int", "value": 2}, "unsetInt": {"type": "int"}},
          "states": [{"name": "Wait", "on": {"go": "Play"}},
                     {"name": "Play", "actions": [)" + action + R"(], "on": {"FINISHED": "Done"}},
                     {"name": "Done"}]})");
    engine::SceneObject& o = m_engine.CreateObjectAsleep(owner);
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(graph);
    if (setup) setup(o);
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

  /// How many plays of the fixture clip were asked for since the last call.
  int TakeAsked() {
    const int n = int(std::count(m_manager->asked.begin(), m_manager->asked.end(), "Blip"));
    m_manager->asked.clear();
    return n;
  }

  int m_graphs = 0;
  RecordingAudioManager* m_manager = nullptr;
};

}  // namespace game::test
