/*
 * Shared base for the audio tests: it starts sound without a device, resets the listener's global
 * settings, writes three WAV files and loads them. Tests then build sources with MakeSource, move
 * time on by calling Audio::EndFrame themselves, and look at the resulting voices.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "tests/engine/audio/wav_writer.h"

namespace engine::test {

/// A fresh Engine, the headless sound back-end, and clips written by the test itself:
/// "Second" is exactly 1 s long, "Tenth" 0.1 s, "Silence" has no samples at all.
class AudioFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Audio::Start(true);
    // Volume and pause are static, so a value set by one test would otherwise carry over into the
    // next.
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    const std::filesystem::path dir = std::filesystem::path(std::getenv("QUIB_DATA_DIR")) / "audio-fixture";
    WriteFile(dir / "Second.wav", SineWav(44100, 44100));
    WriteFile(dir / "Tenth.wav", SineWav(22050, 2205));
    WriteFile(dir / "Silence.wav", SineWav(22050, 0));
    second = AudioClip::LoadFile(dir / "Second.wav", "Audio/Second");
    tenth = AudioClip::LoadFile(dir / "Tenth.wav", "Audio/Tenth");
    silence = AudioClip::LoadFile(dir / "Silence.wav", "Audio/Silence");
    ASSERT_TRUE(second && tenth && silence);
  }
  // Runs before the members are destroyed, so the engine and the clips still exist while sound
  // shuts down.
  void TearDown() override { Audio::Shutdown(); }

  AudioSource& MakeSource(const AudioClip& clip, Vec3 at = {}) {
    SceneObject& object = engine.CreateObject("source");
    object.GetTransform().SetPosition(at);
    AudioSource& source = object.AddComponent<AudioSource>();
    // Keeps the source quiet until the test calls Play itself.
    source.SetPlayOnAwake(false);
    source.SetClip(clip);
    return source;
  }
  // Null when there are no voices or several, so a test also catches an unexpected extra one.
  const Voice* OnlyVoice() const { return Audio::Voices().size() == 1 ? &Audio::Voices().front() : nullptr; }

  Engine engine;
  AudioClip second, tenth, silence;
};

}  // namespace engine::test
