/*
 * Writes small WAV files into a content folder of the test's own and loads them through AudioClip,
 * checking the decoded properties, the shared cache and the failure paths. The fixture points the
 * engine's content path at that folder before a test writes or loads anything, so a short path
 * such as "Audio/Jump" ends at a file the test has just made. Handles compare equal when they
 * share a clip, and an empty handle stands for a load that failed.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "tests/support/log_capture.h"
#include "tests/engine/audio/wav_writer.h"

namespace engine {
namespace {

/// An Engine whose content folder is the test's own, under its data directory; m_root is
/// its resources folder.
class AudioClipTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the path, so files written by one test cannot satisfy a load in
    // another that expects them to be missing.
    const std::filesystem::path content = std::filesystem::path(std::getenv("QUIB_DATA_DIR")) / "clip-content" /
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_engine.App().GetState().contentPath = content.string();
    m_root = content / "resources";
  }
  Engine m_engine;
  std::filesystem::path m_root;
};

TEST_F(AudioClipTest, LengthAndFrequencyComeFromTheDecodedFile) {
  struct Case {
    const char* name;
    int rate, frames, channels;
    float length;
  };
  // The lengths are frames / rate: 22050 / 44100 is 0.5 s, and 5512 / 22050 is just under a
  // quarter second. The stereo case shows that channels do not count towards the length.
  const Case cases[] = {
      {"Half44", 44100, 22050, 1, 0.5f},
      {"Quarter22", 22050, 5512, 2, 5512.0f / 22050.0f},
      {"Second48", 48000, 48000, 1, 1.0f},
      {"Second8", 8000, 8000, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(m_root / "Audio" / (std::string(c.name) + ".wav"), test::SineWav(c.rate, c.frames, c.channels));
    const AudioClip clip = AudioClip::Load(std::string("Audio/") + c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.name(), c.name);
    EXPECT_EQ(clip.frequency(), c.rate);
    EXPECT_EQ(clip.channels(), c.channels);
    // The tolerance is the duration of one sample frame at the clip's own rate.
    EXPECT_NEAR(clip.length(), c.length, 1.0f / c.rate);
    // samples() counts frames, not single channel values: the stereo clip has to report about
    // 5512, not 11024.
    EXPECT_NEAR(clip.samples(), c.frames, 2);
  }
}

TEST_F(AudioClipTest, CachedAndDecodedOncePerFileUnderEitherSpelling) {
  test::WriteFile(m_root / "Audio" / "Jump.wav", test::SineWav(22050, 2205));
  const AudioClip a = AudioClip::Load("Audio/Jump");
  const AudioClip b = AudioClip::Load("resources/Audio/Jump.wav");   // as asset references write it
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  // Equal data pointers prove that the second load reused the decoded samples instead of decoding
  // the file again.
  EXPECT_EQ(a.Data(), b.Data());
  EXPECT_EQ(a.path(), "resources/Audio/Jump.wav");
}

TEST_F(AudioClipTest, ExtensionNamesTheOneFile) {
  // Not a real Ogg file: asking for it by name shows as a decode warning naming it, while the
  // .wav beside it is left alone.
  test::WriteFile(m_root / "Audio" / "Both.ogg", {'O', 'g', 'g', 'S', 0, 0, 0});
  test::WriteFile(m_root / "Audio" / "Both.wav", test::SineWav(22050, 100));
  test::LogCapture log;
  EXPECT_FALSE(AudioClip::Load("resources/Audio/Both.ogg"));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"Both.ogg", "does not decode"}));
  // Exactly one warning also shows that the failed .ogg request did not go on to try another file.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(AudioClip::Load("resources/Audio/Both.wav"));
}

TEST_F(AudioClipTest, MissingOrBrokenClipGivesAnEmptyHandleAndOneWarning) {
  test::WriteFile(m_root / "Audio" / "Broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  for (const char* path : {"Audio/Nothing", "Audio/Broken"}) {
    SCOPED_TRACE(path);
    // A new capture for each path keeps the count at one per failed load.
    test::LogCapture log;
    const AudioClip clip = AudioClip::Load(path);
    EXPECT_FALSE(clip);
    EXPECT_EQ(clip.length(), 0.0f);
    EXPECT_EQ(clip.name(), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {path}));
  }
}

TEST_F(AudioClipTest, AllLoadedListsLiveClipsAndUnloadLetsHoldersKeepTheirs) {
  test::WriteFile(m_root / "Audio" / "MUS_Forest.wav", test::SineWav(22050, 22050));
  test::WriteFile(m_root / "Audio" / "Coin.wav", test::SineWav(11025, 1103));
  // Sorted, because the tests here are about which clips are listed and not about their order.
  auto names = [] {
    std::vector<std::string> n;
    for (const AudioClip& c : AudioClip::AllLoaded()) n.push_back(c.name());
    std::sort(n.begin(), n.end());
    return n;
  };
  AudioClip held = AudioClip::Load("Audio/MUS_Forest");
  // The returned handle is dropped at once, yet Coin is still listed below: the cache itself keeps
  // a loaded clip alive until Unload.
  AudioClip::Load("Audio/Coin");
  const AudioClip web = AudioClip::FromBytes("https://example.org/Voice.wav", test::SineWav(8000, 800));
  ASSERT_TRUE(web);
  // A clip made from bytes is named after the last part of its address and keeps the extension,
  // while clips loaded from files lose theirs.
  EXPECT_EQ(web.name(), "Voice.wav");
  EXPECT_EQ((names()), (std::vector<std::string>{"Coin", "MUS_Forest", "Voice.wav"}));

  EXPECT_TRUE(AudioClip::Unload("Audio/Coin"));
  EXPECT_TRUE(AudioClip::Unload("Audio/MUS_Forest"));
  // The first Unload already took Coin out of the cache, so a second one finds nothing and returns
  // false.
  EXPECT_FALSE(AudioClip::Unload("Audio/Coin"));
  EXPECT_EQ((names()), (std::vector<std::string>{"MUS_Forest", "Voice.wav"}));   // still held here
  EXPECT_NEAR(held.length(), 1.0f, 1e-4f);
  // Dropping the last handle to an unloaded clip removes it from the list.
  held = AudioClip();
  EXPECT_EQ((names()), (std::vector<std::string>{"Voice.wav"}));
  // Loading again after an unload decodes afresh.
  EXPECT_NE(AudioClip::Load("Audio/MUS_Forest"), AudioClip());
}

TEST_F(AudioClipTest, BytesThatDoNotDecode) {
  test::LogCapture log;
  EXPECT_FALSE(AudioClip::FromBytes("reply", std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(AudioClip::FromBytes("empty", std::vector<std::uint8_t>{}));
  // Undecodable bytes and an empty buffer each give one warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"reply"}));
}

}  // namespace
}  // namespace engine
