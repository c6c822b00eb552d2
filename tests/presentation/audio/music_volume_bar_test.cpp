/*
 * Drives the music bar and the sound bar through a stub bar whose fill the tests write by hand. A
 * bar takes on the current volume in its first frame; from then on a test writes a fill, runs one
 * frame and reads the volume back. The cases share one bar and run in order, so what a case
 * expects depends on the volume the case before it left.
 */
#include "presentation/audio/music_volume_bar.h"

#include <gtest/gtest.h>

#include "engine/core/settings/preferences.h"
#include "framework/services/service_locator.h"
#include "presentation/audio/audio_volume_bar.h"
#include "presentation/audio/music_service.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/volume_bar_test_support.h"

namespace game {
namespace {

class VolumeBarTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    // Clears a saved music volume, so that a value stored earlier cannot decide where the test
    // starts.
    m_engine.Service<engine::Preferences>().DeleteKey(MusicService::PREF_VOLUME);
  }
  MusicService& RegisterMusic() {
    ServiceLocator& locator = engine::SceneObject::Create("Locator").AddComponent<ServiceLocator>();
    engine::SceneObject& o = engine::SceneObject::Create("Music");
    MusicService& music = o.AddComponent<MusicService>();
    locator.RegisterService<MusicService>(o.AddComponent<MusicServiceRegistration>());
    return music;
  }
  /// A bar object carrying a T; its first frame has run.
  template <class T>
  test::StubOvBar& Bar() {
    engine::SceneObject& o = engine::SceneObject::Create("VolumeBar");
    test::StubOvBar& bar = o.AddComponent<test::StubOvBar>();
    o.AddComponent<T>();
    // The bar copies the volume during this frame, so a test must set the volume before it calls
    // Bar.
    Step(1);
    return bar;
  }
};

TEST_F(VolumeBarTest, TheMusicBarSetsTheVolumeAtATenthOrMore) {
  MusicService& music = RegisterMusic();
  music.SetVolume(0.6f);
  test::StubOvBar& bar = Bar<MusicVolumeBar>();
  EXPECT_FLOAT_EQ(bar.pctFull(), 0.6f) << "the bar starts at the volume";
  struct Case {
    float bar, volume;
  };
  // Measured against the current volume: 0.55 is 0.05 from 0.6 and changes nothing, 0.4 is 0.2
  // away and is taken, 0.45 is then 0.05 from 0.4 and is ignored, and 0.6 is 0.2 away again.
  for (const Case c : {Case{0.55f, 0.6f}, Case{0.4f, 0.4f}, Case{0.45f, 0.4f}, Case{0.6f, 0.6f}}) {
    SCOPED_TRACE(c.bar);
    bar.SetPctFull(c.bar);
    Step(1);
    EXPECT_FLOAT_EQ(music.volume(), c.volume);
  }
}

TEST_F(VolumeBarTest, TheSoundBarSetsTheVolumeAboveATenthAndPlaysItsTestSound) {
  AudioManager::SetVolume(0.6f);
  engine::SceneObject& o = engine::SceneObject::Create("VolumeBar");
  test::StubOvBar& bar = o.AddComponent<test::StubOvBar>();
  const engine::AudioClip test = MakeClip(5.0f, "test");
  // The test sound has to be set before the bar is moved, because the bar plays it when it changes
  // the volume.
  o.AddComponent<AudioVolumeBar>().SetVolumeTestSfx(test);
  Step(1);
  EXPECT_FLOAT_EQ(bar.pctFull(), 0.6f);
  struct Case {
    const char* name;
    float bar, volume;
    std::size_t testSounds;
  };
  // testSounds is the number of voices sounding, not of new plays. The clip lasts 5 s and the
  // cases take four frames, so the voice from the second case is still counted in the last two,
  // and a second play would show as 2.
  const Case cases[] = {
      {"a twentieth: nothing", 0.55f, 0.6f, 0},
      {"a fifth: set, with the test sound", 0.4f, 0.4f, 1},
      {"held there: the sound plays once", 0.4f, 0.4f, 1},
      {"under a tenth: nothing", 0.48f, 0.4f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.SetPctFull(c.bar);
    Step(1);
    EXPECT_FLOAT_EQ(AudioManager::volume(), c.volume);
    EXPECT_EQ(engine::Audio::Voices().size(), c.testSounds);
  }
}

}  // namespace
}  // namespace game
