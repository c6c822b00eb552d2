/*
 * Checks a shared table that maps sound ids to clips and plays them through the sound manager.
 * Tests fill the rows while the table's object is asleep, wake it, ask for sounds by id and count
 * the voices that result. The table decides whether a request goes through: repeating sounds share
 * a short gap, others wait for their last play to end. The first table to wake stays as the single
 * instance across scenes, and components that play a sound by themselves look it up there.
 */
#include "presentation/audio/audio_singleton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene/scene_manager.h"
#include "presentation/audio/autoplay_audio.h"
#include "presentation/audio/managed_audio_source.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class AudioSingletonTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
  }
  // The object is made asleep and woken only after its rows are in place, so the table finds them
  // when it starts up.
  AudioSingleton& MakeTable(std::vector<AudioSingletonData> rows, const char* name = "SharedSounds") {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    AudioSingleton& table = o.AddComponent<AudioSingleton>();
    table.audioList() = std::move(rows);
    m_engine.WakeTree(o);
    return table;
  }
  // Counts voices that exist now, not plays so far: the number falls back once a clip has ended.
  static int PlaysOf(const engine::AudioClip& clip) {
    const auto& voices = engine::Audio::Voices();
    return int(std::count_if(voices.begin(), voices.end(), [&](const engine::Voice& v) { return v.clip == clip; }));
  }

  // The two long clips outlast the tests that count them, so their voices add up. The hit lasts
  // 0.2 s, short enough for a test to wait for its end.
  engine::AudioClip m_death = MakeClip(5.0f, "death");
  engine::AudioClip m_splash = MakeClip(5.0f, "splash");
  engine::AudioClip m_hit = MakeClip(0.2f, "hit");
};

TEST_F(AudioSingletonTest, RepeatingSoundsShareOneShortGapAcrossIds) {
  AudioSingleton& table = MakeTable({{AudioSingletonEnum::Death, m_death}, {AudioSingletonEnum::WaterSplash, m_splash}});
  struct Call {
    const char* name;
    double wait;   // real seconds before the call
    AudioSingletonEnum id;
    int deaths, splashes;
  };
  // The gap lies above 0.03 s and at most at 0.06 s. The splash is refused 0.03 s after the death
  // sound, and a refused call does not restart the gap, so 0.03 s later it goes through. That play
  // does restart it, so the death sound 0.02 s afterwards is skipped.
  const Call calls[] = {
      {"the first sound of the run plays", 0.0, AudioSingletonEnum::Death, 1, 0},
      {"the same id at once is skipped", 0.0, AudioSingletonEnum::Death, 1, 0},
      {"another id 0.03 s later is skipped", 0.03, AudioSingletonEnum::WaterSplash, 1, 0},
      {"0.06 s after the last play it goes", 0.03, AudioSingletonEnum::WaterSplash, 1, 1},
      {"and the gap starts again", 0.02, AudioSingletonEnum::Death, 1, 1},
  };
  for (const Call& s : calls) {
    SCOPED_TRACE(s.name);
    if (s.wait > 0.0) Step(1, s.wait);
    // Passing true allows repeats, which puts the sound under the shared gap instead of making it
    // wait for its own end.
    table.PlaySound(s.id, true);
    EXPECT_EQ(PlaysOf(m_death), s.deaths);
    EXPECT_EQ(PlaysOf(m_splash), s.splashes);
  }
}

TEST_F(AudioSingletonTest, ASoundWithoutRepeatsWaitsUntilItsLastPlayEnds) {
  AudioSingleton& table = MakeTable({{AudioSingletonEnum::SlimeBossGetHit, m_hit}, {AudioSingletonEnum::Death, m_death}});
  table.PlaySound(AudioSingletonEnum::SlimeBossGetHit);
  EXPECT_EQ(PlaysOf(m_hit), 1);
  // Two frames are about 0.03 s, well inside the 0.2 s clip.
  Step(2);
  table.PlaySound(AudioSingletonEnum::SlimeBossGetHit);
  EXPECT_EQ(PlaysOf(m_hit), 1) << "still sounding";
  // Together with the two frames above this makes about 0.37 s, so the clip has ended and its
  // voice is gone.
  Step(20);
  ASSERT_EQ(PlaysOf(m_hit), 0);
  table.PlaySound(AudioSingletonEnum::SlimeBossGetHit);
  EXPECT_EQ(PlaysOf(m_hit), 1);
  table.PlaySound(AudioSingletonEnum::Death);   // another clip takes the last handle
  Step(1);                                      // past the sound manager's replay guard
  table.PlaySound(AudioSingletonEnum::SlimeBossGetHit);
  // The first hit is still sounding here. It no longer blocks the second, because the table only
  // remembers the handle of its last play, which now belongs to the death sound.
  EXPECT_EQ(PlaysOf(m_hit), 2);
}

TEST_F(AudioSingletonTest, MissingClipsAndIdsAreLoggedAndEveryMatchingRowPlays) {
  AudioSingleton& table = MakeTable({{AudioSingletonEnum::Death, {}},
                                     {AudioSingletonEnum::TreasureOpen, m_death},
                                     {AudioSingletonEnum::TreasureOpen, m_splash}});
  engine::test::LogCapture log;
  table.PlaySound(AudioSingletonEnum::Death);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "[0] - AudioSingleton::PlaySound() - AudioSingletonData hs a null reference - Death"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "a row without a clip still counts as found";
  table.PlaySound(AudioSingletonEnum::GhostAppear);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[0] - AudioSingleton::PlaySound() - Did not find resource with id - GhostAppear"));
  // The search does not stop at the first match, so both rows with this id are played by one call.
  table.PlaySound(AudioSingletonEnum::TreasureOpen);
  EXPECT_EQ(PlaysOf(m_death), 1);
  EXPECT_EQ(PlaysOf(m_splash), 1);

  table.audioList().push_back({AudioSingletonEnum::TreasureOpen, m_hit});
  table.CheckForDuplicates();
  // Three rows now share the id and give three errors; the fourth is the missing clip logged at
  // the start of this test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4) << "one line per duplicated row";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error,
                                "::Start() - AudioSingletonData list contains a duplicate entry for - TreasureOpen"));
}

TEST_F(AudioSingletonTest, ASecondCopyRemovesItselfAndTheFirstKeepsPlaying) {
  AudioSingleton& first = MakeTable({{AudioSingletonEnum::Death, m_death}});
  EXPECT_TRUE(first.Object().IsPersistent());
  first.PlaySound(AudioSingletonEnum::Death);
  MakeTable({{AudioSingletonEnum::Death, m_splash}}, "SharedSoundsOfTheNextScene");
  // The second copy is gone from the scene only after a frame has passed.
  Step(1);
  EXPECT_EQ(AudioSingleton::instance(), &first);
  EXPECT_EQ(engine::SceneManager::Current().FindObject("SharedSoundsOfTheNextScene"), nullptr);
  EXPECT_EQ(PlaysOf(m_death), 1);
  // Destroying the instance must also clear the static pointer, or later callers would reach a
  // dead object.
  engine::DestroyNow(first.Object());
  EXPECT_EQ(AudioSingleton::instance(), nullptr);
}

TEST_F(AudioSingletonTest, ApplicationPausePausesEverySoundEffect) {
  AudioSingleton& table = MakeTable({{AudioSingletonEnum::Death, m_death}});
  std::shared_ptr<ManagedAudioSource> handle = table.PlaySoundLoop(AudioSingletonEnum::Death);
  ASSERT_NE(handle, nullptr);
  m_engine.SendAppPause(true);
  EXPECT_TRUE(table.isPaused());
  // The handle outlives the pause: the same one reports playing again after the application
  // resumes.
  EXPECT_FALSE(handle->isPlaying());
  m_engine.SendAppPause(false);
  EXPECT_TRUE(handle->isPlaying());
  AudioManager::SetAudioDisabled(true);
  // With sound switched off no voice is started, so callers have to expect a null handle.
  EXPECT_EQ(table.PlaySoundLoop(AudioSingletonEnum::Death), nullptr);
}

TEST_F(AudioSingletonTest, AutoplayPlaysAtItsFirstFrameAndWarnsWithoutTheTable) {
  engine::test::LogCapture log;
  // The id can be set after AddComponent because the component does not read it before its first
  // frame.
  engine::SceneObject::Create("Waterfall").AddComponent<AutoplayAudio>().audioToAutoplay = AudioSingletonEnum::WaterSplash;
  Step(1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "AutoplayAudio on Waterfall: no AudioSingleton"));
  MakeTable({{AudioSingletonEnum::WaterSplash, m_splash}});
  engine::SceneObject::Create("Fountain").AddComponent<AutoplayAudio>().audioToAutoplay = AudioSingletonEnum::WaterSplash;
  // Still zero although the component exists, which shows that the sound waits for the step.
  EXPECT_EQ(PlaysOf(m_splash), 0);
  Step(1);
  EXPECT_EQ(PlaysOf(m_splash), 1);
}

}  // namespace
}  // namespace game
