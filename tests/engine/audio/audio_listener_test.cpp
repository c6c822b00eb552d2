/*
 * Checks how the listener shapes what is heard: global volume, global pause, and distance roll-off
 * and pan for spatial sources. Each test sets up sources and a listener, calls Audio::EndFrame to
 * work out the voices' volume, pan and time, and then reads Audio::Voices(). The last tests cover
 * which listener Find() returns and that none survives its engine.
 */
#include "engine/audio/audio_listener.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class AudioListenerTest : public test::AudioFixture {
protected:
  AudioListener& MakeListener(Vec3 at) {
    SceneObject& object = engine.CreateObject("listener");
    object.GetTransform().SetPosition(at);
    return object.AddComponent<AudioListener>();
  }
};

TEST_F(AudioListenerTest, GlobalVolumeScalesEveryVoice) {
  AudioSource& source = MakeSource(second);
  source.SetVolume(0.5f);
  source.Play();
  Audio::PlayClipOnce(second, 0.8f);
  AudioListener::SetVolume(0.5f);
  Audio::EndFrame(0.1f);
  ASSERT_EQ(Audio::Voices().size(), 2u);
  // The voice volume is the product of its own and the global one: 0.5 * 0.5 = 0.25, and for the
  // free voice 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(Audio::Voices()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(Audio::Voices()[1].volume, 0.4f);
  AudioListener::SetVolume(3.0f);
  // The global volume is clamped, so 3 reads back as 1.
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  source.SetMute(true);
  Audio::EndFrame(0.1f);
  EXPECT_EQ(Audio::Voices()[0].volume, 0.0f);   // muted, but still playing and timed
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.2f);
}

TEST_F(AudioListenerTest, PauseHoldsEveryVoiceWhereItIs) {
  AudioSource& source = MakeSource(second);
  source.Play();
  source.PlayOneShot(tenth);
  Audio::PlayClipOnce(tenth);
  Audio::EndFrame(0.05f);
  AudioListener::SetPause(true);
  // Ten frames of 0.05 s are half a second, far beyond the 0.1 s clips, so these would be gone if
  // their clocks ran during the pause.
  for (int i = 0; i < 10; ++i) Audio::EndFrame(0.05f);
  ASSERT_EQ(Audio::Voices().size(), 3u);
  for (const Voice& v : Audio::Voices()) {
    EXPECT_FLOAT_EQ(v.time, 0.05f);
    EXPECT_TRUE(v.silent);
  }
  EXPECT_TRUE(source.isPlaying());   // the listener's pause is not the source's
  AudioListener::SetPause(false);
  Audio::EndFrame(0.05f);
  EXPECT_FLOAT_EQ(source.time(), 0.1f);
  // 0.05 s before the pause and 0.05 s after it add up to 0.1 s, leaving the 1 s clip alone.
  EXPECT_EQ(Audio::Voices().size(), 1u);   // the 0.1 s clips ended where they would have
}

TEST_F(AudioListenerTest, SpatialRollOffAndPan) {
  MakeListener({10, 0, 0});
  struct Case {
    const char* name;
    Vec3 at;
    // Volume falls linearly as 1 - (distance - min) / (max - min), kept within 0 and 1: at 11.5
    // away it is 1 - 8.5 / 17 = 0.5. Pan is the x offset over the max distance, kept within -1 and
    // 1: 3 / 20 = 0.15 and -11.5 / 20 = -0.575.
    float volume, pan;
  };
  // Listener at x = 10; min 3, max 20 (the positional loops' authoring values).
  const Case cases[] = {
      {"on the listener", {10, 0, 0}, 1.0f, 0.0f},
      {"at min distance", {13, 0, 0}, 1.0f, 0.15f},
      {"halfway", {10, -11.5f, 0}, 0.5f, 0.0f},
      {"between, to the left", {-1.5f, 0, 0}, 0.5f, -0.575f},
      {"a quarter of the way", {10, 7.25f, 0}, 0.75f, 0.0f},
      {"at max distance", {30, 0, 0}, 0.0f, 1.0f},
      {"beyond max distance", {-40, 0, 0}, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& source = MakeSource(second, c.at);
    source.SetSpatial(true);
    source.SetMinDistance(3.0f);
    source.SetMaxDistance(20.0f);
    source.Play();
    Audio::EndFrame(0.01f);
    ASSERT_NE(OnlyVoice(), nullptr);
    EXPECT_NEAR(OnlyVoice()->volume, c.volume, 1e-5f);
    EXPECT_NEAR(OnlyVoice()->pan, c.pan, 1e-5f);
    // Not spatial: the same place is heard at full volume, centred.
    source.SetSpatial(false);
    Audio::EndFrame(0.01f);
    EXPECT_FLOAT_EQ(OnlyVoice()->volume, 1.0f);
    EXPECT_EQ(OnlyVoice()->pan, 0.0f);
    // The source must go before the next case, or OnlyVoice() would see two voices and return
    // null.
    DestroyNow(source.Object());
  }
}

TEST_F(AudioListenerTest, FirstEnabledListenerCountsAndASecondWarns) {
  EXPECT_EQ(AudioListener::Find(), nullptr);
  AudioListener& first = MakeListener({});
  // The capture starts after the first listener exists, so the one warning counted comes from
  // adding the second.
  test::LogCapture log;
  AudioListener& second = MakeListener({5, 0, 0});
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(AudioListener::Find(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(AudioListener::Find(), &second);
  DestroyNow(second.Object());
  // The first listener still exists but is disabled, so it is not found.
  EXPECT_EQ(AudioListener::Find(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AudioListenerLifetime, NoListenerOutlivesItsEngine) {
  {
    // The listener is never destroyed by hand; the end of this scope takes the engine down with
    // it.
    Engine engine;
    engine.CreateObject("camera").AddComponent<AudioListener>();
    ASSERT_NE(AudioListener::Find(), nullptr);
  }
  Engine next;
  EXPECT_EQ(AudioListener::Find(), nullptr);
  // With no listener, the listening position falls back to a default Vec3.
  EXPECT_EQ(AudioListener::ListeningPosition(), (Vec3{}));
}

}  // namespace
}  // namespace engine
