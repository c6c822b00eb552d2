#pragma once

#include <map>
#include <memory>
#include <string>

#include "presentation/audio/audio_manager.h"
#include "presentation/audio/audio_manager_impl.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

/// A sound-effect manager that plays nothing and counts the one-shots it is asked for, in all and by
/// clip name. Resource one-shots are refused, so only clips handed over directly count.
class CountingAudio final : public AudioManagerImpl {
public:
  int plays = 0;                                // every one-shot asked for
  std::map<std::string, int, std::less<>> played;   // one-shots by clip name

  Delegate<>& AudioToggled() override { return m_toggled; }
  Delegate<float>& VolumeChanged() override { return m_volume; }
  bool audioDisabled() const override { return false; }
  void SetAudioDisabled(bool) override {}
  float volume() const override { return 1; }
  void SetVolume(float) override {}
  bool PlayOneShot(const engine::AudioClip& clip, const AudioChannel&, std::shared_ptr<ManagedAudioSource>&) override {
    ++plays;
    ++played[clip.name()];
    return true;
  }
  bool PlayResourceOneShot(std::string_view, const AudioChannel&, std::shared_ptr<ManagedAudioSource>&,
                           bool) override {
    return false;
  }
  void PauseAudio(const std::optional<std::vector<AudioChannel>>&) override {}
  void UnpauseAudio() override {}
  std::shared_ptr<AudioResources> audioResources() override { return nullptr; }
  void SetAudioResources(std::shared_ptr<AudioResources>) override {}

private:
  Delegate<> m_toggled{"AudioToggled"};
  Delegate<float> m_volume{"VolumeChanged"};
};

/// A fresh Engine whose sound-effect manager is a CountingAudio for the length of the test: no device,
/// no pool, only the count of what would have played.
class CountingAudioTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    auto audio = std::make_unique<CountingAudio>();
    m_audio = audio.get();
    AudioManager::SetImpl(std::move(audio));
  }
  void TearDown() override { AudioManager::SetImpl(nullptr); }

  CountingAudio* m_audio = nullptr;   // owned by AudioManager until TearDown
};

}  // namespace game::test
