/*
 * Checks what happens when a running cross-fade is disturbed by another request or a volume
 * change. A fade lowers the source's volume, switches the clip and raises the volume again, about
 * a second each way. The tests interrupt it at a chosen frame, step on and watch both the clip on
 * the source and the one the service reports as current.
 */
#include "presentation/audio/music_service.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/settings/preferences.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game {
namespace {

/// A music service at volume 0.6 playing A, with the source already at that volume; frames of 1/60 s.
class MusicServiceFadeTest : public test::AudioTest {
protected:
  MusicService& Playing() {
    // The volume is kept in the preferences, so a value from an earlier round is cleared first.
    m_engine.Service<engine::Preferences>().DeleteKey(MusicService::PREF_VOLUME);
    MusicService& music = engine::SceneObject::Create("Music").AddComponent<MusicService>();
    music.SetVolume(0.6f);
    music.PlayMusic(m_a, true, false);
    Step(30);
    return music;
  }
  engine::AudioClip m_a = MakeClip(100.0f, "A");
  engine::AudioClip m_b = MakeClip(100.0f, "B");
  engine::AudioClip m_c = MakeClip(100.0f, "C");
};

TEST_F(MusicServiceFadeTest, ASecondCrossFadeMidwayTakesOverAndTheFirstTrackNeverComesBack) {
  struct Case {
    const char* name;
    int framesBeforeSecond;   // into the cross-fade to B
    bool bHeard;              // whether B reached the source before C was asked for
  };
  // The switch comes after about 60 frames, so frame 20 falls in the fade-out with A still on the
  // source, and frame 80 in the fade-in with B already there.
  const Case cases[] = {
      {"while A fades out", 20, false},
      {"while B fades in", 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicService& music = Playing();
    engine::AudioSource& source = music.source();
    music.PlayMusic(m_b, true, true);
    Step(c.framesBeforeSecond);
    EXPECT_EQ(source.clip() == m_b, c.bHeard);
    music.PlayMusic(m_c, true, true);
    EXPECT_EQ(music.GetCurrentMusic(), m_c);
    int frames = 0;
    // The limit of 300 frames turns a fade that never ends into a failure instead of a hang.
    while (frames < 300 && (music.fading() || source.clip() != m_c)) {
      Step(1);
      ++frames;
      // If B had not reached the source when C was asked for, it must be skipped altogether and
      // not flash up in between.
      if (!c.bHeard) {
        EXPECT_NE(source.clip(), m_b) << "frame " << frames;
      }
      EXPECT_EQ(music.GetCurrentMusic(), m_c) << "frame " << frames;
    }
    EXPECT_LT(frames, 300) << "the second cross-fade ends";
    EXPECT_EQ(source.clip(), m_c);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.6f);
    // Two more seconds are as long as a complete cross-fade, so a leftover request for B would
    // have switched by now.
    Step(120);
    EXPECT_EQ(source.clip(), m_c) << "no older request switches later";
    engine::DestroyNow(music.Object());
  }
}

TEST_F(MusicServiceFadeTest, AVolumeChangedDuringACrossFadeIsReachedOnceItEnds) {
  MusicService& music = Playing();
  music.PlayMusic(m_b, true, true);
  Step(20);
  music.SetVolume(0.2f);
  // About 100 frames of the fade remain, and the rest gives the source time to settle on the new
  // volume.
  Step(200);
  EXPECT_FALSE(music.fading());
  EXPECT_EQ(music.source().clip(), m_b);
  EXPECT_FLOAT_EQ(music.source().volume(), 0.2f);
}

}  // namespace
}  // namespace game
