#include "engine/audio/sdl_audio_backend.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/pcm_format.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

/// Runs the real mixer on SDL's "disk" driver, which plays into a file instead of a device, so
/// the SDL back-end is exercised without sound hardware.
class SdlAudioBackendTest : public test::AudioFixture {
protected:
  void SetUp() override {
    test::AudioFixture::SetUp();
    const std::string out = std::string(std::getenv("QUIB_DATA_DIR")) + "/mixed.raw";
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
  }
  void TearDown() override {
    test::AudioFixture::TearDown();
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(SdlAudioBackendTest, NoDeviceFallsBackToTrackingWithOneWarning) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);   // a driver that swallows sound is no device
  test::LogCapture log;
  Audio::Start(false);
  EXPECT_FALSE(Audio::IsAudible());
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"no sound device; sound is tracked but silent"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Audio::PlayClipOnce(tenth);   // tracked all the same
  Audio::EndFrame(0.05f);
  ASSERT_EQ(Audio::Voices().size(), 1u);
  EXPECT_FLOAT_EQ(Audio::Voices()[0].time, 0.05f);
}

TEST_F(SdlAudioBackendTest, VoicesHoldChannelsAndTheClockEndsThem) {
  Audio::Start(false);
  ASSERT_TRUE(Audio::IsAudible());
  AudioSource& source = MakeSource(second);
  source.SetVolume(0.5f);
  source.Play();
  Audio::EndFrame(0.01f);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  source.Pause();
  Audio::EndFrame(0.01f);
  EXPECT_EQ(Mix_Paused(0), 1);
  source.UnPause();
  source.SetPitch(1.5f);   // a resampled copy replaces the plain one, from where it was
  Audio::EndFrame(0.01f);
  EXPECT_EQ(Mix_Paused(0), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  source.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, WhenEveryChannelIsBusyTheVoiceIsTrackedButNotHeard) {
  Audio::Start(false);
  ASSERT_TRUE(Audio::IsAudible());
  for (int i = 0; i < MixerDevice::CHANNELS; ++i) Audio::PlayClipOnce(second);
  Audio::PlayClipOnce(tenth);
  test::LogCapture log;
  Audio::EndFrame(0.01f);
  Audio::EndFrame(0.01f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"Tenth"}));
  ASSERT_EQ(Audio::Voices().size(), std::size_t(MixerDevice::CHANNELS) + 1);
  EXPECT_FALSE(Audio::Voices().back().heard);
  EXPECT_FLOAT_EQ(Audio::Voices().back().time, 0.02f);   // its clock runs all the same
  Audio::RemoveVoice(Audio::Voices().front().id);
  Audio::EndFrame(0.01f);
  EXPECT_TRUE(Audio::Voices().back().heard);   // a channel came free
}

TEST(SdlAudioBackend, ResampledCopyLastsOneOverPitch) {
  std::vector<std::int16_t> pcm(2 * 1000);
  for (std::size_t i = 0; i < 1000; ++i) pcm[2 * i] = pcm[2 * i + 1] = std::int16_t(i);
  const auto faster = SdlAudioBackend::Resample(pcm, 2.0f);
  ASSERT_EQ(faster.size(), 2u * 500);
  EXPECT_EQ(faster[2 * 10], 20);   // every other frame
  const auto slower = SdlAudioBackend::Resample(pcm, 0.5f);
  ASSERT_EQ(slower.size(), 2u * 2000);
  EXPECT_EQ(slower[2 * 11], 6);   // halfway between 5 and 6, rounded
  EXPECT_TRUE(SdlAudioBackend::Resample({}, 2.0f).empty());
}

}  // namespace
}  // namespace engine
