/*
 * Installs AudioStage in an engine and checks that Engine::Frame moves voices by the real frame
 * time, so slow motion or a stopped clock does not affect sound.
 */
#include "engine/audio/audio_stage.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixture.h"

namespace engine {
namespace {

class AudioStageTest : public test::AudioFixture {};

TEST_F(AudioStageTest, VoicesFollowTheUnscaledFrameDeltaWhateverTheTimeScale) {
  engine.Service<AudioStage>().Install(engine, true);
  EXPECT_FALSE(Audio::IsAudible());
  AudioSource& source = MakeSource(second);
  source.Play();
  struct Step {
    float timeScale;
    double delta;
    float time;
  };
  // The times add up the raw deltas: 0.25, 0.5, 0.625, then 1.125, which is past the clip's end
  // and reads 0.
  const Step steps[] = {{1.0f, 0.25, 0.25f}, {0.0f, 0.25, 0.5f}, {3.0f, 0.125, 0.625f}, {1.0f, 0.5, 0.0f}};
  for (const Step& s : steps) {
    engine.GetClock().SetTimeScale(s.timeScale);
    engine.Frame(s.delta);
    EXPECT_FLOAT_EQ(source.time(), s.time);
  }
  EXPECT_FALSE(source.isPlaying());   // 1.125 s of a 1 s clip
}

}  // namespace
}  // namespace engine
