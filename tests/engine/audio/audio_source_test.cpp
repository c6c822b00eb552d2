/*
 * Drives AudioSource through its calls and its authored fields, and checks its state and the
 * voices it owns. A source has at most one main voice, which isPlaying() and time() describe,
 * while one-shots add voices that those two ignore. Voice clocks move only in Audio::EndFrame, so
 * each test decides how much time passes and when a clip ends. The fields tests at the end read a
 * source from JSON on a sleeping object and wake it afterwards.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/audio/audio_fixture.h"
#include "engine/core/reflect/json_field_reader.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

enum class Op { None, Play, Pause, UnPause, Stop, OneShot, LoopOn, Pitch2, Seek };

// One call on the source followed by one frame, with the state expected after both.
struct Step {
  Op op;
  bool playing;   // after the operation and one 0.25 s frame
  // The main voice's position in seconds; it reads 0 once the source is stopped or its clip has
  // ended.
  float time;
  // Counts one-shots as well as the main voice. A paused voice still counts, a stopped one does
  // not.
  int voices;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

class AudioSourceTest : public test::AudioFixture {};

TEST_F(AudioSourceTest, SequencesOfCallsFrameByFrame) {
  // The clip lasts 1 s, so a playing voice gets through it in four frames. Without looping the
  // fourth frame ends it and time reads 0; with looping, 0.75 + 0.25 wraps to 0 and it plays on.
  const Sequence sequences[] = {
      {"play, pause, play again resumes",
       {{Op::Play, true, 0.25f, 1}, {Op::Pause, false, 0.25f, 1}, {Op::None, false, 0.25f, 1},
        {Op::Play, true, 0.5f, 1}, {Op::None, true, 0.75f, 1}}},
      {"play on a playing source restarts", {{Op::Play, true, 0.25f, 1}, {Op::None, true, 0.5f, 1}, {Op::Play, true, 0.25f, 1}}},
      {"pause then unpause resumes", {{Op::Play, true, 0.25f, 1}, {Op::Pause, false, 0.25f, 1}, {Op::UnPause, true, 0.5f, 1}}},
      {"stop rewinds; unpause on a stopped source does nothing",
       {{Op::Play, true, 0.25f, 1}, {Op::Stop, false, 0, 0}, {Op::UnPause, false, 0, 0}, {Op::Play, true, 0.25f, 1}}},
      {"unpause on a source that never played does nothing", {{Op::UnPause, false, 0, 0}, {Op::None, false, 0, 0}}},
      {"the end of a non-looping clip stops it by itself",
       {{Op::Play, true, 0.25f, 1}, {Op::None, true, 0.5f, 1}, {Op::None, true, 0.75f, 1}, {Op::None, false, 0, 0},
        {Op::UnPause, false, 0, 0}, {Op::Play, true, 0.25f, 1}}},
      {"loop across the end",
       {{Op::LoopOn, false, 0, 0}, {Op::Play, true, 0.25f, 1}, {Op::None, true, 0.5f, 1}, {Op::None, true, 0.75f, 1},
        {Op::None, true, 0.0f, 1}, {Op::None, true, 0.25f, 1}}},
      {"pitch 2 halves the duration", {{Op::Pitch2, false, 0, 0}, {Op::Play, true, 0.5f, 1}, {Op::None, false, 0, 0}}},
      {"a one-shot leaves isPlaying and time alone",
       {{Op::OneShot, false, 0, 1}, {Op::None, false, 0, 1}, {Op::None, false, 0, 1}, {Op::None, false, 0, 0}}},
      {"a one-shot on a playing source; stop ends both",
       {{Op::Play, true, 0.25f, 1}, {Op::OneShot, true, 0.5f, 2}, {Op::Stop, false, 0, 0}}},
      {"pause holds one-shots too", {{Op::OneShot, false, 0, 1}, {Op::Pause, false, 0, 1}, {Op::UnPause, false, 0, 1}}},
      {"seeking while playing", {{Op::Play, true, 0.25f, 1}, {Op::Seek, true, 0.85f, 1}, {Op::None, false, 0, 0}}},
      {"seeking a stopped source does nothing", {{Op::Seek, false, 0, 0}, {Op::Play, true, 0.25f, 1}}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    // A new source for each sequence, so loop, pitch and pause from the last one do not leak in.
    AudioSource& source = MakeSource(second);
    int n = 0;
    for (const Step& s : seq.steps) {
      SCOPED_TRACE("step " + std::to_string(n++));
      switch (s.op) {
        case Op::None: break;
        case Op::Play: source.Play(); break;
        case Op::Pause: source.Pause(); break;
        case Op::UnPause: source.UnPause(); break;
        case Op::Stop: source.Stop(); break;
        // The same 1 s clip as the source's own, so a one-shot alone is counted for three frames
        // and gone after the fourth.
        case Op::OneShot: source.PlayOneShot(second); break;
        case Op::LoopOn: source.SetLoop(true); break;
        // Each frame then covers 0.25 * 2 = 0.5 s of the clip, so the second frame reaches the
        // end.
        case Op::Pitch2: source.SetPitch(2.0f); break;
        // The frame that follows adds 0.25, which gives the expected 0.85; one more passes 1 s and
        // ends the clip.
        case Op::Seek: source.SetTime(0.6f); break;
      }
      Audio::EndFrame(0.25f);
      EXPECT_EQ(source.isPlaying(), s.playing);
      EXPECT_FLOAT_EQ(source.time(), s.time);
      EXPECT_EQ(int(Audio::Voices().size()), s.voices);
      EXPECT_EQ(source.clip(), second);   // nothing here ever drops the clip
    }
    // Some sequences end with voices still alive, such as the held one-shot, and these would upset
    // the next sequence's voice count.
    source.Stop();
    DestroyNow(source.Object());
  }
}

TEST_F(AudioSourceTest, IsPlayingRightAfterPlayAndAZeroLengthClipEndsInTheSameFrame) {
  AudioSource& source = MakeSource(silence);
  source.Play();
  // Play counts at once, even for a clip with no samples; it is the next frame that notices the
  // end.
  EXPECT_TRUE(source.isPlaying());
  Audio::EndFrame(1.0f / 60.0f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Audio::Voices().empty());
  EXPECT_EQ(source.clip(), silence);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayback) {
  AudioSource& source = MakeSource(second);
  source.Play();
  source.PlayOneShot(tenth);
  Audio::EndFrame(0.05f);
  source.SetClip(tenth);
  // No frame has passed since SetClip, so the main voice was removed by the call itself.
  EXPECT_FALSE(source.isPlaying());
  ASSERT_EQ(Audio::Voices().size(), 1u);   // the one-shot goes on
  EXPECT_EQ(Audio::Voices().front().kind, VoiceKind::OneShot);
  source.SetClip(tenth);   // the same clip again: nothing happens
  source.Play();
  // The surviving one-shot plus the new main voice, which exists as soon as Play returns.
  EXPECT_EQ(Audio::Voices().size(), 2u);
}

TEST_F(AudioSourceTest, PitchIsClampedWithAWarning) {
  AudioSource& source = MakeSource(second);
  struct Case {
    float set, read;
    int warnings;
  };
  // Pitch is kept within 0.01 and 3. The limits themselves pass without a warning, while 5 becomes
  // 3, and 0 and -2 become 0.01, with one warning each.
  const Case cases[] = {{1.5f, 1.5f, 0}, {0.01f, 0.01f, 0}, {3.0f, 3.0f, 0}, {5.0f, 3.0f, 1}, {0.0f, 0.01f, 1}, {-2.0f, 0.01f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    test::LogCapture log;
    source.SetPitch(c.set);
    EXPECT_FLOAT_EQ(source.pitch(), c.read);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
  }
  // Volume is clamped as well, to the range 0 to 1.
  source.SetVolume(1.5f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(-1.0f);
  EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisableAndDestroy) {
  SceneObject& object = engine.CreateObject("music");
  // Inactive while it is set up, so that play-on-awake waits until the clip has been assigned.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  EXPECT_TRUE(source.playOnAwake());
  EXPECT_FALSE(source.spatial());
  EXPECT_EQ(source.minDistance(), 1.0f);
  EXPECT_EQ(source.maxDistance(), 500.0f);
  source.SetClip(second);
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Audio::Voices().empty());
  source.SetEnabled(true);
  source.PlayOneShot(tenth);
  // Enabling the source again started its clip, as waking did; the one-shot is the second voice.
  EXPECT_EQ(Audio::Voices().size(), 2u);
  DestroyNow(object);
  EXPECT_TRUE(Audio::Voices().empty());   // no voice outlives its source
}

TEST_F(AudioSourceTest, FreeVoicesBelongToNoSource) {
  const std::uint32_t id = Audio::PlayClipOnce(tenth, 0.5f, 2.0f);
  // An id of 0 means that no voice was started, as with the empty clip below.
  EXPECT_NE(id, 0u);
  EXPECT_EQ(Audio::PlayClipOnce(AudioClip(), 1.0f, 1.0f), 0u);
  ASSERT_NE(OnlyVoice(), nullptr);
  EXPECT_EQ(OnlyVoice()->source, nullptr);
  Audio::EndFrame(0.025f);
  // At pitch 2 the frame of 0.025 s moves the voice 0.05 s on; the second such frame reaches the
  // clip's 0.1 s and ends it.
  EXPECT_FLOAT_EQ(OnlyVoice()->time, 0.05f);
  EXPECT_FLOAT_EQ(OnlyVoice()->volume, 0.5f);
  Audio::EndFrame(0.025f);
  EXPECT_TRUE(Audio::Voices().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class AudioSourceFieldsTest : public test::AudioFixture {
protected:
  void SetUp() override {
    // The base set-up has to run too, since it starts the audio system and loads the shared clips.
    test::AudioFixture::SetUp();
    const std::filesystem::path content = std::filesystem::path(std::getenv("QUIB_DATA_DIR")) / "fields-content";
    engine.App().GetState().contentPath = content.string();
    test::WriteFile(content / "resources" / "Audio" / "Jump.wav", test::SineWav(22050, 11025));
    // It begins like a WAV file but has nothing after that, so the file is found and then fails to
    // decode.
    test::WriteFile(content / "resources" / "Audio" / "Noise.wav", {'R', 'I', 'F', 'F', 0, 0});
  }
  // Builds a source the way authored data does: the component is added asleep, its fields are
  // read, and only then is it woken. Waking earlier would let play-on-awake run before the clip
  // and volume were known.
  AudioSource& Read(const char* json) {
    SceneObject& object = engine.CreateObjectAsleep("authored");
    AudioSource& source = object.AddComponent<AudioSource>();
    // Holds for the bad clips below too: a field that fails to load is logged, and the record as a
    // whole still reads as true.
    EXPECT_TRUE(ReadRecordJson(json, source, "data/scenes/test.json"));
    engine.WakeTree(object);
    return source;
  }
};

TEST_F(AudioSourceFieldsTest, AuthoredSourcePlaysOnAwakeWithClampedValues) {
  test::LogCapture log;
  AudioSource& source = Read(R"({"clip": "resources/Audio/Jump.wav", "volume": 0.5, "pitch": 7, "loop": true,
                                 "spatial": true, "minDistance": 3, "maxDistance": 20})");
  EXPECT_EQ(source.clip().name(), "Jump");
  EXPECT_NEAR(source.clip().length(), 0.5f, 1e-4f);
  // The authored 7 goes through the same clamp as SetPitch.
  EXPECT_EQ(source.pitch(), 3.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);   // the pitch, once
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop());
  EXPECT_EQ(source.maxDistance(), 20.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioSourceFieldsTest, ClipThatDoesNotLoadIsReportedWithFileAndKey) {
  struct Case {
    const char* name;
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {"missing file", R"({"clip": "resources/Audio/Gone.wav"})", "Gone.wav"},
      {"undecodable file", R"({"clip": "resources/Audio/Noise.wav"})", "does not decode"},
      {"not a path", R"({"clip": 12})", "clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    AudioSource& source = Read(c.json);
    EXPECT_FALSE(source.clip());
    EXPECT_FALSE(source.isPlaying());
    // An authored clip that fails is logged as an error naming the data file and the key, so
    // whoever wrote the data can find the entry.
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"data/scenes/test.json", "clip", c.mentions}));
  }
  // An explicit null is accepted and simply leaves the source without a clip.
  AudioSource& none = Read(R"({"clip": null})");
  EXPECT_FALSE(none.clip());
}

}  // namespace
}  // namespace engine
