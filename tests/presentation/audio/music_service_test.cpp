/*
 * Checks the service that plays one music clip at a time on its own source. The service holds a
 * target volume, saved in the preferences, and the source moves towards it frame by frame.
 * Requests for a new clip switch at once or through a cross-fade, and the service reports the
 * requested clip as current before the source has changed. The last test covers returning from the
 * background, where the pause state of the game decides whether music resumes.
 */
#include "presentation/audio/music_service.h"

#include <gtest/gtest.h>

#include "core/base/i_gameplay_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/settings/preferences.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game {
namespace {

using test::PauseStateStub;

class MusicServiceTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Removes the saved volume, so that a service made by the test starts from the default.
    Prefs().DeleteKey(MusicService::PREF_VOLUME);
  }
  engine::Preferences& Prefs() { return m_engine.Service<engine::Preferences>(); }
  MusicService& MakeService() { return engine::SceneObject::Create("Music").AddComponent<MusicService>(); }
  /// A service at `volume` playing A with the source already at that volume.
  MusicService& Playing(float volume) {
    MusicService& music = MakeService();
    music.SetVolume(volume);
    music.PlayMusic(m_a, true, false);
    // Half a second lets the source reach the volume; the check below makes sure that tests start
    // from a settled state.
    Step(30);
    EXPECT_FLOAT_EQ(music.source().volume(), volume);
    return music;
  }

  engine::AudioClip m_a = MakeClip(100.0f, "A");
  engine::AudioClip m_b = MakeClip(100.0f, "B");
  engine::AudioClip m_c = MakeClip(100.0f, "C");
};

TEST_F(MusicServiceTest, CrossFadeFallsSwitchesAndRisesInAboutASecondEach) {
  MusicService& music = Playing(0.6f);
  engine::AudioSource& source = music.source();
  music.PlayMusic(m_b, true, true);
  // A value of -1 means the moment has not come yet; both are later set to the frame at which it
  // did.
  int frames = 0, switchedAt = -1, fullAt = -1;
  while (frames < 200 && fullAt < 0) {
    // The service names B from the start, even while the source is still fading A out.
    EXPECT_EQ(music.GetCurrentMusic(), m_b) << "frame " << frames;
    Step(1);
    ++frames;
    if (switchedAt < 0 && source.clip() == m_b) {
      switchedAt = frames;
      EXPECT_TRUE(source.isPlaying());
    }
    if (switchedAt < 0) {
      EXPECT_EQ(source.clip(), m_a);
      EXPECT_LT(source.volume(), 0.6f);
    }
    if (switchedAt >= 0 && !music.fading()) fullAt = frames;
  }
  // At 60 frames a second each half should last 60 frames, with two to spare for the frames on
  // which it starts and ends.
  EXPECT_NEAR(switchedAt, 60, 2) << "the fade-out takes about a second";
  EXPECT_NEAR(fullAt - switchedAt, 60, 2) << "the fade-in takes a second";
  EXPECT_FLOAT_EQ(source.volume(), 0.6f);
  EXPECT_TRUE(music.IsPlaying(m_b));
}

TEST_F(MusicServiceTest, CrossFadeFromVolumeZeroSwitchesAtOnce) {
  MusicService& music = Playing(1.0f);
  music.SetVolume(0.0f);   // the source still sounds: the slew has not moved yet
  music.PlayMusic(m_b, true, true);
  // The target volume is already zero, so there is nothing to fade out and the clip changes within
  // one frame.
  Step(1);
  EXPECT_EQ(music.source().clip(), m_b);
  EXPECT_TRUE(music.source().isPlaying());
  EXPECT_FLOAT_EQ(music.source().volume(), 0.0f);
  Step(2);
  EXPECT_FALSE(music.fading());
}

TEST_F(MusicServiceTest, PlayingWithoutFadeDuringACrossFadeKeepsItsOwnClip) {
  MusicService& music = Playing(0.8f);
  music.PlayMusic(m_b, true, true);
  // Leaves the source in the middle of the fade-out, with its volume already below 0.8.
  Step(20);
  music.PlayMusic(m_c, true, false);
  EXPECT_EQ(music.source().clip(), m_c);
  EXPECT_EQ(music.GetCurrentMusic(), m_c);
  // Three seconds exceed the two of a full cross-fade, so B would have appeared if the abandoned
  // fade were still running.
  Step(180);
  EXPECT_EQ(music.source().clip(), m_c);
  EXPECT_TRUE(music.source().isPlaying());
  EXPECT_FLOAT_EQ(music.source().volume(), 0.8f) << "the slew brings the volume back";
}

TEST_F(MusicServiceTest, TheClipThatIsSetOrQueuedIsNotPlayedAgain) {
  struct Case {
    const char* name;
    bool stopFirst, fadeToB;
    engine::AudioClip request;
  };
  const Case cases[] = {
      {"the clip that plays", false, false, m_a},
      {"the clip that is set on a stopped source", true, false, m_a},
      {"the clip a cross-fade is heading for", false, true, m_b},
      {"an empty clip", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicService& music = Playing(1.0f);
    if (c.stopFirst) music.Stop();
    if (c.fadeToB) music.PlayMusic(m_b, true, true);
    Step(10);
    // Time and volume can be compared exactly, because no frame passes between these readings and
    // the checks.
    const float before = music.source().time();
    const float volumeBefore = music.source().volume();
    // The music was started looping and this request asks for no loop, so a source that still
    // loops proves the call left it untouched.
    music.PlayMusic(c.request, false, false);
    EXPECT_EQ(music.source().time(), before);
    EXPECT_EQ(music.source().volume(), volumeBefore);
    // In the cross-fade case only 10 frames have passed, so the source still holds A although B is
    // the current music.
    EXPECT_EQ(music.source().clip(), m_a);
    EXPECT_EQ(music.source().isPlaying(), !c.stopFirst);
    EXPECT_TRUE(music.source().loop()) << "nothing was set";
    engine::DestroyNow(music.Object());
  }
}

TEST_F(MusicServiceTest, TheSourceFollowsAVolumeChangeAtFourPerSecond) {
  MusicService& music = Playing(1.0f);
  music.SetVolume(0.2f);
  const struct {
    int frames;
    float volume;
  } frames[] = {{3, 0.8f}, {3, 0.6f}, {6, 0.2f}, {5, 0.2f}};
  for (const auto& f : frames) {
    Step(f.frames);
    EXPECT_NEAR(music.source().volume(), f.volume, 1e-5f);
  }
  EXPECT_FLOAT_EQ(music.source().volume(), 0.2f) << "lands on the setting exactly";

  // With the key deleted, the read below yields its fallback of -1 unless setting the unchanged
  // volume writes it again.
  Prefs().DeleteKey(MusicService::PREF_VOLUME);
  music.SetVolume(0.2f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(MusicService::PREF_VOLUME, -1.0f), 0.2f) << "an equal set is written too";
  music.SetVolume(7.0f);
  // Volumes above 1 are clamped.
  EXPECT_FLOAT_EQ(music.volume(), 1.0f);
}

TEST_F(MusicServiceTest, TheVolumeSurvivesANewService) {
  MusicService& first = MakeService();
  EXPECT_FLOAT_EQ(first.volume(), 1.0f) << "the default";
  first.SetVolume(0.35f);
  // The first service is gone before the second is made, so 0.35 can only come from the
  // preferences.
  engine::DestroyNow(first.Object());
  MusicService& second = MakeService();
  EXPECT_FLOAT_EQ(second.volume(), 0.35f);
  // A new source starts at full volume and is brought down: 0.65 at four per second takes about 10
  // frames, and 20 are given.
  EXPECT_FLOAT_EQ(second.source().volume(), 1.0f);
  Step(20);
  EXPECT_FLOAT_EQ(second.source().volume(), 0.35f);
}

TEST_F(MusicServiceTest, ComingBackFromTheBackgroundRespectsTheGamesPause) {
  // Without a gameplay manager there is no game pause to respect, so music resumes. With one, its
  // pause state decides.
  struct Case {
    const char* name;
    bool manager, gamePaused;
    bool playingAfter;
  };
  const Case cases[] = {
      {"outside gameplay", false, false, true},
      {"in gameplay, running", true, false, true},
      {"in gameplay, paused", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicService& music = Playing(1.0f);
    PauseStateStub* stub = nullptr;
    if (c.manager) {
      stub = &engine::SceneObject::Create("Gameplay").AddComponent<PauseStateStub>();
      stub->state = PauseEvent(c.gamePaused, false);
    }
    m_engine.SendAppPause(true);
    // Going to the background silences the music in all three cases; they differ only on the way
    // back.
    EXPECT_FALSE(music.IsPlaying());
    m_engine.SendAppPause(false);
    EXPECT_EQ(music.IsPlaying(), c.playingAfter);
    // The stub is removed with its round, so that the next one sees only the pause state it sets
    // up itself.
    if (stub != nullptr) engine::DestroyNow(stub->Object());
    engine::DestroyNow(music.Object());
  }
}

}  // namespace
}  // namespace game
