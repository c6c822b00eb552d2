#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_stage.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/simple_2d_audio_manager_impl.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

/// A clip of its own identity (the replay guard keys on identity and lives for the process).
inline engine::AudioClip MakeTestClip(float seconds, std::string name = "clip") {
  auto data = std::make_shared<engine::ClipData>();
  data->name = std::move(name);
  data->frequency = 44100;
  data->channels = 1;
  data->samples = int(seconds * 44100.0f);
  data->length = seconds;
  return engine::AudioClip(std::move(data));
}

/// A fresh Engine with headless sound, a fresh preference store and a fresh sound-effect manager over it.
class AudioTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::AudioStage::Current().Install(m_engine, true);
    engine::AudioListener::SetPause(false);
  }
  void TearDown() override { AudioManager::SetImpl(nullptr); }

  /// Installs a new manager over m_prefs (as a restart would make it).
  Simple2DAudioManagerImpl& MakeManager() {
    auto impl = std::make_unique<Simple2DAudioManagerImpl>(&m_prefs);
    Simple2DAudioManagerImpl& ref = *impl;
    AudioManager::SetImpl(std::move(impl));
    return ref;
  }
  engine::SceneObject& MakeListener() {
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
    camera.GetTransform().SetPosition({4, 2, -10});
    camera.AddComponent<engine::AudioListener>();
    return camera;
  }
  static engine::AudioClip MakeClip(float seconds, std::string name = "clip") { return MakeTestClip(seconds, std::move(name)); }
  /// The name of the pool object that `handle`'s source sits on, or "" once the handle is cut off.
  static std::string SourceName(Simple2DAudioManagerImpl& manager, const ManagedAudioSource& handle) {
    for (int i = 0; i < manager.poolSize(); ++i) {
      PooledAudioSource* pooled = manager.pooled(i);
      if (pooled != nullptr && pooled->m_leasee.get() == &handle) return pooled->audioSource->Name();
    }
    return "";
  }

  engine::Preferences m_prefs;
};

/// Counts raises of a parameterless event.
struct Counter final : Trackable {
  int count = 0;
  void Hit() { ++count; }
};

}  // namespace game::test
