/*
 * Checks how a looping source wrapped in OvAudioSource answers pause events from the event bus and
 * changes of the master volume. Both take effect inside the call that raises them, so most checks
 * need no frame in between. MakeLoop builds the object, and the tests then talk to the wrapper and
 * compare it with the engine source beside it.
 */
#include "presentation/audio/ov_audio_source.h"

#include <gtest/gtest.h>

#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game {
namespace {

class OvAudioSourceTest : public test::AudioTest {
protected:
  OvAudioSource& MakeLoop(float volume, bool disableOnGamePause = true) {
    engine::SceneObject& object = engine::SceneObject::Create("Waterfall");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    // Otherwise the source could start by itself when the object is activated, and the tests could
    // not tell who started it.
    source.SetPlayOnAwake(false);
    source.SetLoop(true);
    source.SetVolume(volume);
    source.SetClip(MakeClip(1));
    object.SetActive(false);   // the flag is read at OnEnable
    OvAudioSource& added = object.AddComponent<OvAudioSource>();
    added.disableOnGamePause = disableOnGamePause;
    object.SetActive(true);
    return added;
  }
};

TEST_F(OvAudioSourceTest, StopsOnAHeroPauseAndStartsAgainFromTheTop) {
  MakeManager();
  OvAudioSource& loop = MakeLoop(1.0f);
  loop.Play();
  // Six frames bring the loop to 0.1 s, so that the time check at the end can tell a restart from
  // a resume: a resumed loop would read about 0.117 s after one more frame.
  Step(6);
  struct Case {
    const char* name;
    bool paused, pauseQuib;
    bool playing;
  };
  // The rows are one sequence and not separate set-ups. What counts is pauseQuib and not paused:
  // the first row pauses without it and the loop goes on, and the third row ends the pause with it
  // still set and the loop stays stopped.
  const Case cases[] = {
      {"menu pause without the hero", true, false, true},
      {"pause with the hero", true, true, false},
      {"resume that keeps the hero frozen", false, true, false},
      {"full resume", false, false, true},
      {"second full resume", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventBus::instance().Raise(PauseEvent(c.paused, c.pauseQuib));
    EXPECT_EQ(loop.isPlaying(), c.playing);
  }
  Step(1);
  EXPECT_NEAR(loop.GetComponent<engine::AudioSource>()->time(), 1.0f / 60.0f, 1e-4f);   // restarted at 0
}

TEST_F(OvAudioSourceTest, IgnoresPausesWhenAskedAndWhileDisabled) {
  MakeManager();
  OvAudioSource& keeps = MakeLoop(1.0f, false);
  OvAudioSource& disabled = MakeLoop(1.0f);
  keeps.Play();
  disabled.Play();
  // Switches off the wrapper only; the engine source beside it goes on playing.
  disabled.SetEnabled(false);
  // The same event stops an enabled loop that has the flag set, as the test above shows.
  EventBus::instance().Raise(PauseEvent(true, true));
  EXPECT_TRUE(keeps.isPlaying());
  EXPECT_TRUE(disabled.isPlaying());
}

TEST_F(OvAudioSourceTest, VolumeIsTheOriginalTimesTheMasterVolume) {
  Simple2DAudioManagerImpl& manager = MakeManager();
  manager.SetVolume(0.5f);
  OvAudioSource& loop = MakeLoop(0.8f);
  engine::AudioSource& source = *loop.GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(source.volume(), 0.8f);   // until its first frame
  Step(1);
  EXPECT_FLOAT_EQ(source.volume(), 0.4f);
  manager.SetVolume(0.25f);
  // Worked out from the original 0.8, as 0.8 * 0.25 = 0.2. Scaling the 0.4 already in the source
  // would give 0.1.
  EXPECT_FLOAT_EQ(source.volume(), 0.2f);
  // Only the component goes and the engine source stays. A wrapper still listening would raise it
  // to 0.8 at the next change of volume.
  engine::DestroyNow(loop);
  manager.SetVolume(1.0f);
  EXPECT_FLOAT_EQ(source.volume(), 0.2f);
}

}  // namespace
}  // namespace game
