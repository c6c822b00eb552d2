/*
 * Feeds sound, music and source actions a missing clip, file, variable or component, and checks
 * that each one finishes and plays nothing. The rows of one table run in turn, and a row builds
 * its own objects and destroys them at the end, so that nothing carries over to the next.
 */
#include "presentation/audio/play_ov_sound_action.h"

#include <gtest/gtest.h>

#include "framework/services/service_locator.h"
#include "presentation/audio/music_service.h"
#include "presentation/audio/ov_audio_source.h"
#include "presentation/register_presentation_types.h"
#include "tests/presentation/audio/sound_action_test_support.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class PlayOvSoundActionTest : public test::SoundActionTest {
protected:
  void SetUp() override {
    SoundActionTest::SetUp();
    RegisterPresentationTypes(m_engine.Service<engine::TypeRegistry>());
  }
};

// A state with a sound action whose clip, source or service is missing must still finish, or the
// machine that plays it hangs in that state.
TEST_F(PlayOvSoundActionTest, ActionsFinishTheirStateWhenWhatTheyActOnIsMissing) {
  struct Case {
    const char* name;
    const char* action;
    // True for the music rows, so that only the clip is missing there; without a service the
    // action would stop short for another reason.
    bool withMusicService;
  };
  const Case cases[] = {
      {"sound without its clip", R"({"type": "PlayOvSoundAction"})", false},
      {"sound from a file that is not there", R"({"type": "PlayOvSoundAction", "fields": {"sfx": "resources/Audio/Gone.wav"}})",
       false},
      {"music without its clip", R"({"type": "PlayOvMusicAction"})", true},
      {"music from a file that is not there",
       R"({"type": "PlayOvMusicAction", "fields": {"music": "resources/Audio/Gone.wav"}})", true},
      {"source from an unset variable", R"({"type": "PlayOvAudioSourceAction", "fields": {"audioSource": {"var": "none"}}})",
       false},
      {"source from a variable that is not declared",
       R"({"type": "PlayOvAudioSourceAction", "fields": {"audioSource": {"var": "nope"}}})", false},
      {"source on an object without one",
       R"({"type": "PlayOvAudioSourceAction", "fields": {"audioSource": {"var": "target"}}})", false},
      {"stopping a source on an object without one",
       R"({"type": "StopOvAudioSourceAction", "fields": {"audioSource": {"var": "target"}}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicService* music = nullptr;
    engine::SceneObject* locatorObject = nullptr;
    if (c.withMusicService) {
      locatorObject = &engine::SceneObject::Create("Locator");
      ServiceLocator& locator = locatorObject->AddComponent<ServiceLocator>();
      // Made as a child of the locator, so that destroying the locator at the end of the pass
      // takes the music service with it.
      engine::SceneObject& o = engine::SceneObject::Create("Music", locatorObject);
      music = &o.AddComponent<MusicService>();
      locator.RegisterService<MusicService>(o.AddComponent<MusicServiceRegistration>());
    }
    // Has no audio source of any kind, which is what the last two rows need.
    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    engine::test::LogCapture log;
    engine::Fsm& fsm = Machine(c.action);
    // Set in each row where the variable exists, though only the last two rows refer to it.
    if (engine::fsm::Variable* target = fsm.FindVariable("target"))
      target->Set(engine::fsm::ObjectValue{engine::Ref<engine::SceneObject>(&bare), {}});
    Step(2);
    const int before = BlipPlays();
    EXPECT_TRUE(Run(fsm));
    EXPECT_EQ(BlipPlays(), before);
    if (music != nullptr) {
      // A missing clip must not become the current music, and the service's source must stay
      // silent.
      EXPECT_FALSE(bool(music->GetCurrentMusic()));
      EXPECT_FALSE(music->source().isPlaying());
    }
    engine::DestroyNow(bare);
    // Leaves no locator for the following rows, which are meant to run without a music service.
    if (locatorObject != nullptr) engine::DestroyNow(*locatorObject);
  }
}

}  // namespace
}  // namespace game
