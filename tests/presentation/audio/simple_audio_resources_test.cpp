/*
 * Checks clip lookup by name against a fixture sound, first on the cache itself, then through a
 * ResourceAudioClip with a listener and manager in place. Both tests read the captured log beside
 * the results, since a failed lookup gives an empty clip and a warning.
 */
#include "presentation/audio/simple_audio_resources.h"

#include <gtest/gtest.h>

#include "engine/core/app/application.h"
#include "presentation/audio/resource_audio_clip.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

/// Content from the fixtures folder: resources/Audio/Blip.wav (0.05 s).
class SimpleAudioResourcesTest : public test::AudioTest {
protected:
  void SetUp() override {
    test::AudioTest::SetUp();
    m_engine.App().GetState().contentPath = QUIB_TEST_FIXTURES;
  }
};

TEST_F(SimpleAudioResourcesTest, CachesByLowerCasedNameAndLoadsByTheNameAsGiven) {
  SimpleAudioResources resources("Audio");
  LogCapture log;
  // Must run before "Blip" is loaded: once that clip is cached, this same request succeeds.
  EXPECT_FALSE(resources.GetClip("BLIP"));   // the file is looked up in the letter case asked for
  const engine::AudioClip first = resources.GetClip("Blip");
  ASSERT_TRUE(first);
  EXPECT_NEAR(first.length(), 0.05f, 1e-4f);
  EXPECT_EQ(resources.GetClip("BLIP"), first);
  EXPECT_EQ(resources.GetClip("blip"), first);

  EXPECT_FALSE(resources.GetClip(""));
  EXPECT_FALSE(resources.UnloadClip(""));
  // Exactly three also shows that the load and both cache hits warn about nothing.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);   // one for the missing file, two for the empty names
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Clip name is null or empty"));

  // Unloading ignores letter case too, so this drops the entry "Blip" made and the next call finds
  // nothing to remove.
  EXPECT_TRUE(resources.UnloadClip("bLiP"));
  EXPECT_FALSE(resources.UnloadClip("Blip"));
  EXPECT_FALSE(resources.GetClip("BLIP"));   // no longer cached
}

TEST_F(SimpleAudioResourcesTest, ResourceAudioClipWarnsForUnsetAndMissingNames) {
  MakeListener();
  MakeManager();
  LogCapture log;
  ResourceAudioClip clip;
  clip.PlayOneShot(false);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Property 'clipName' is unset"));
  clip.SetClipName("Nothing");
  EXPECT_FALSE(clip.GetAudioClip());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Unable to load audio clip resource for name 'Nothing'"));
  clip.SetClipName("Blip");
  EXPECT_TRUE(clip.GetAudioClip());
  clip.PlayOneShot(false);
  // One voice, from the last call alone: playing with the name unset started none.
  EXPECT_EQ(engine::Audio::Voices().size(), 1u);
}

}  // namespace
}  // namespace game
