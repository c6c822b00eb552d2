/*
 * Runs state machines built from JSON that hold a single sound action, and checks what was played,
 * what was logged and that the action finished. The shared fixture supplies the machine with its
 * variables and counts the plays of the Blip clip. The action types must be registered before a
 * machine is built, since the JSON refers to them by name.
 */
#include "presentation/audio/play_one_shot_action.h"

#include <gtest/gtest.h>

#include "framework/services/service_locator.h"
#include "presentation/audio/music_service.h"
#include "presentation/audio/ov_audio_source.h"
#include "presentation/register_presentation_types.h"
#include "tests/presentation/audio/sound_action_test_support.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class SoundActionsTest : public test::SoundActionTest {
protected:
  void SetUp() override {
    SoundActionTest::SetUp();
    RegisterPresentationTypes(m_engine.Service<engine::TypeRegistry>());
  }
};

TEST_F(SoundActionsTest, OneShotActionsPlayWhatTheyHoldAndAlwaysFinish) {
  struct Case {
    const char* name;
    const char* action;
    int plays;
    bool warns;
  };
  // The two actions differ when they have nothing to play: PlayOneShotAction warns, while
  // RandomOneShotAction finishes without that warning. The variable nope is not declared on the
  // machine, whereas none is declared but unset.
  const Case cases[] = {
      {"one shot from a variable", R"({"type": "PlayOneShotAction", "fields": {"m_audioClip": {"var": "clip"}}})", 1, false},
      {"one shot from an unset variable", R"({"type": "PlayOneShotAction", "fields": {"m_audioClip": {"var": "none"}}})", 0, true},
      {"one shot without its field", R"({"type": "PlayOneShotAction"})", 0, true},
      {"one shot from a missing variable", R"({"type": "PlayOneShotAction", "fields": {"m_audioClip": {"var": "nope"}}})", 0, true},
      {"random from a list", R"({"type": "RandomOneShotAction", "fields": {"m_audioClips": {"var": "clips"}}})", 1, false},
      {"random without a list", R"({"type": "RandomOneShotAction"})", 0, false},
      {"random from an empty list", R"({"type": "RandomOneShotAction", "fields": {"m_audioClips": []}})", 0, false},
      {"a clip field", R"({"type": "PlayOvSoundAction", "fields": {"sfx": "resources/Audio/Blip.wav"}})", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Fsm& fsm = Machine(c.action);
    Step(2);   // past the sound manager's replay guard of the previous case
    // The play count runs on over the cases, so only the difference belongs to this one.
    const int before = BlipPlays();
    // A new capture for each case keeps an earlier warning from counting here.
    engine::test::LogCapture log;
    EXPECT_TRUE(Run(fsm));
    EXPECT_EQ(BlipPlays() - before, c.plays);
    EXPECT_EQ(log.Has(engine::LogLevel::Warning, "Unable to play one shot audio clip."), c.warns);
  }
}

TEST_F(SoundActionsTest, MusicActionPlaysThroughTheServiceOrWarnsWithoutOne) {
  const char* action = R"({"type": "PlayOvMusicAction", "fields": {"music": "resources/Audio/Blip.wav"}})";
  {
    // No locator exists yet, so the action finds no service. It must still finish, and its warning
    // names the action and the object it runs on.
    engine::test::LogCapture log;
    EXPECT_TRUE(Run(Machine(action, "Room")));
    EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"PlayOvMusicAction", "Room", "no music service"}));
  }
  ServiceLocator& locator = engine::SceneObject::Create("Locator").AddComponent<ServiceLocator>();
  engine::SceneObject& o = engine::SceneObject::Create("Music");
  MusicService& music = o.AddComponent<MusicService>();
  locator.RegisterService<MusicService>(o.AddComponent<MusicServiceRegistration>());
  EXPECT_TRUE(Run(Machine(action, "Room")));
  EXPECT_EQ(music.GetCurrentMusic().name(), "Blip");
  EXPECT_TRUE(music.fading()) << "fades by default";
  EXPECT_TRUE(music.source().loop()) << "loops by default";
}

TEST_F(SoundActionsTest, AudioSourceActionsPlayAndStopTheSourceOnTheirObject) {
  engine::SceneObject& waterfall = engine::SceneObject::Create("Waterfall");
  engine::AudioSource& raw = waterfall.AddComponent<engine::AudioSource>();
  raw.SetPlayOnAwake(false);
  raw.SetClip(MakeClip(1.0f, "water"));
  OvAudioSource& source = waterfall.AddComponent<OvAudioSource>();
  // The variable holds the scene object and not the component; the action looks up the
  // OvAudioSource on it.
  const engine::fsm::ObjectValue target{engine::Ref<engine::SceneObject>(&waterfall), {}};

  engine::Fsm& play = Machine(R"({"type": "PlayOvAudioSourceAction", "fields": {"audioSource": {"var": "target"}, "loop": true}})");
  play.FindVariable("target")->Set(target);
  EXPECT_TRUE(Run(play));
  EXPECT_TRUE(source.isPlaying());
  // The loop flag comes from the action's field, as nothing else here sets it.
  EXPECT_TRUE(source.loop());

  engine::Fsm& stop = Machine(R"({"type": "StopOvAudioSourceAction", "fields": {"audioSource": {"var": "target"}}})");
  stop.FindVariable("target")->Set(target);
  EXPECT_TRUE(Run(stop));
  EXPECT_FALSE(source.isPlaying());
  // Stopping also clears the loop flag that the play action set.
  EXPECT_FALSE(source.loop());

  // With an unset variable there is nothing to stop, and the action still finishes.
  EXPECT_TRUE(Run(Machine(R"({"type": "StopOvAudioSourceAction", "fields": {"audioSource": {"var": "none"}}})")));
}

}  // namespace
}  // namespace game
