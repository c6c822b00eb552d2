/*
 * Exercises the sound manager's pool: a play leases one of its sources and returns a handle that
 * reaches the source only while the lease lasts. The tests follow a play through the handle, the
 * pool slot, the engine's voices, the stored preferences and the log. They move time on with Step,
 * so the ends of sounds and leases fall on known frames. A test that plays several sounds makes a
 * new clip for each, because the manager refuses the same clip again within a few milliseconds.
 */
#include "presentation/audio/simple_2d_audio_manager_impl.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/time/time.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::test::LogCapture;
using test::Counter;

class Simple2DAudioManagerImplTest : public test::AudioTest {};

TEST_F(Simple2DAudioManagerImplTest, ElevenClipsInOneFrameTakeOverTheShortestLease) {
  engine::SceneObject& listener = MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  // Sources 003 and 006 get the shortest clips; the eleventh play takes the first of them.
  const float lengths[10] = {1, 1, 1, 0.5f, 1, 1, 0.5f, 1, 1, 1};
  std::vector<std::shared_ptr<ManagedAudioSource>> handles(10);
  // The plays take the slots in order, so handle i belongs to source i and the tests can refer to
  // a slot by the order of the plays.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(manager.PlayOneShot(MakeClip(lengths[i]), AudioChannel::DEFAULT, handles[std::size_t(i)]));
    char expected[64];
    std::snprintf(expected, sizeof expected, "Simple2DAudioManagerImpl-audio-%03d", i);
    EXPECT_EQ(SourceName(manager, *handles[std::size_t(i)]), expected);
  }
  engine::SceneObject* pool = manager.poolObject();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Parent(), &listener);
  // At the listener's own position, since the pool is its child with no offset.
  EXPECT_EQ(pool->GetTransform().LocalPosition(), engine::Vec3{});

  Counter done;
  handles[3]->DonePlaying().Add(done, &Counter::Hit);
  std::shared_ptr<ManagedAudioSource> eleventh;
  // The ten leases began in the same frame, so the 0.5 s clips in slots 3 and 6 have the least
  // time left; the tie goes to the lower slot.
  ASSERT_TRUE(manager.PlayOneShot(MakeClip(2), AudioChannel::DEFAULT, eleventh));
  EXPECT_EQ(SourceName(manager, *eleventh), "Simple2DAudioManagerImpl-audio-003");
  EXPECT_TRUE(eleventh->isPlaying());
  EXPECT_FLOAT_EQ(eleventh->clip().length(), 2.0f);
  // The earlier handle no longer reaches the source that now plays someone else's sound.
  EXPECT_FALSE(handles[3]->isPlaying());
  // Losing the source counts as being done, and it fires inside the eleventh play, without a frame
  // in between. Code waiting on the old handle is thus released.
  EXPECT_EQ(done.count, 1);
  // Calls on a handle that lost its source must do nothing. If they reached the source, the new
  // sound would drop to 0.1 and stop, and its owner would not know why.
  handles[3]->SetVolume(0.1f);
  handles[3]->Stop();
  EXPECT_TRUE(eleventh->isPlaying());
  EXPECT_FLOAT_EQ(eleventh->volume(), 1.0f);
  EXPECT_EQ(done.count, 1);
}

TEST_F(Simple2DAudioManagerImplTest, ReplayGuardUsesRealTime) {
  MakeListener();
  struct Case {
    const char* name;
    double wait;       // seconds of real time between the two plays
    float timeScale;
    bool second;
  };
  // The rows place the limit between 5 and 20 ms. The last one stops scaled time and the second
  // play still goes through, so the guard cannot be counting scaled time.
  const Case cases[] = {
      {"same frame", 0.0, 1.0f, false},
      {"5 ms later", 0.005, 1.0f, false},
      {"20 ms later", 0.02, 1.0f, true},
      {"20 ms later with time stopped", 0.02, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simple2DAudioManagerImpl& manager = MakeManager();
    // A new clip in each case, because the guard goes by clip and remembers plays made through
    // earlier managers.
    const engine::AudioClip clip = MakeClip(0.5f);
    std::shared_ptr<ManagedAudioSource> first, second;
    ASSERT_TRUE(manager.PlayOneShot(clip, AudioChannel::DEFAULT, first));
    engine::Time::SetTimeScale(c.timeScale);
    if (c.wait > 0) Step(1, c.wait);
    EXPECT_EQ(manager.PlayOneShot(clip, AudioChannel::DEFAULT, second), c.second);
    EXPECT_EQ(second != nullptr, c.second);
    // A refused play takes no source.
    EXPECT_EQ(manager.pooled(1)->status,
              c.second ? PoolAudioSourceStatus::LEASE_ACTIVE : PoolAudioSourceStatus::AVAILABLE);
    // The time scale is global and would otherwise carry over to the next case.
    engine::Time::SetTimeScale(1.0f);
    manager.StopAll();
  }
}

TEST_F(Simple2DAudioManagerImplTest, TheReplayGuardOutlivesTheManager) {
  MakeListener();
  const engine::AudioClip clip = MakeClip(0.5f);
  std::shared_ptr<ManagedAudioSource> first, second;
  ASSERT_TRUE(MakeManager().PlayOneShot(clip, AudioChannel::DEFAULT, first));
  Simple2DAudioManagerImpl& next = MakeManager();   // a restart within the same hundredth of a second
  // This manager has played nothing itself, so the refusal comes from a record that is not kept in
  // the manager.
  EXPECT_FALSE(next.PlayOneShot(clip, AudioChannel::DEFAULT, second));
  EXPECT_TRUE(next.PlayOneShot(MakeClip(0.5f), AudioChannel::DEFAULT, second)) << "another clip plays";
}

TEST_F(Simple2DAudioManagerImplTest, ChannelLimitHoldsWhileTheLeaseRuns) {
  MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  // The last argument is the number of leases the channel may hold at once, here one.
  const AudioChannel single(7101, "manager-test-single", 1);
  std::shared_ptr<ManagedAudioSource> handle;
  ASSERT_TRUE(manager.PlayOneShot(MakeClip(0.1f), single, handle));
  // Another clip, so the channel limit refuses it and not the replay guard. The refused play also
  // clears the handle, which was the test's only hold on the first sound; the lease runs on
  // without it.
  EXPECT_FALSE(manager.PlayOneShot(MakeClip(0.1f), single, handle));
  EXPECT_EQ(handle, nullptr);
  EXPECT_TRUE(manager.PlayOneShot(MakeClip(0.1f), AudioChannel::DEFAULT, handle));   // other channels go on
  Step(6);   // 0.1 s: the lease of 0.11 s still runs
  EXPECT_FALSE(manager.PlayOneShot(MakeClip(0.1f), single, handle));
  // The seventh frame reaches about 0.117 s, past the 0.11 s of the lease.
  Step(1);
  EXPECT_EQ(manager.pooled(0)->status, PoolAudioSourceStatus::LEASE_EXPIRED);
  EXPECT_TRUE(manager.PlayOneShot(MakeClip(0.1f), single, handle));
  // A source never leased goes before an expired one.
  EXPECT_EQ(SourceName(manager, *handle), "Simple2DAudioManagerImpl-audio-002");
}

TEST_F(Simple2DAudioManagerImplTest, DonePlayingFiresOnceWhenTheSoundEnds) {
  MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  std::shared_ptr<ManagedAudioSource> handle;
  ASSERT_TRUE(manager.PlayOneShot(MakeClip(0.05f), AudioChannel::DEFAULT, handle));
  Counter done;
  handle->DonePlaying().Add(done, &Counter::Hit);
  // Three frames of 1/60 s make up the 0.05 s of the clip. The manager notices the end in the
  // following frame, so the count is still 0 here.
  Step(3);   // the sound ended in the last frame's audio pass
  EXPECT_EQ(done.count, 0);
  Step(1);
  EXPECT_EQ(done.count, 1);
  // Ten more frames show that the finished lease does not fire again.
  Step(10);
  EXPECT_EQ(done.count, 1);
  EXPECT_FALSE(handle->isPlaying());
  EXPECT_EQ(handle->pitch(), 0.0f);   // cut off from its source once the lease ended
}

TEST_F(Simple2DAudioManagerImplTest, VolumeClampsStoresAndRaisesOnlyOnChange) {
  MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  std::vector<float> raised;
  // Records the raised values in order, so that a repeated or missing event shows up in the
  // comparison below.
  struct Listener final : Trackable {
    std::vector<float>* out;
    void On(float v) { out->push_back(v); }
  } listener;
  // Must be set before the first volume change, as On writes through this pointer.
  listener.out = &raised;
  manager.VolumeChanged().Add(listener, &Listener::On);
  std::shared_ptr<ManagedAudioSource> handle;
  manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, handle);

  manager.SetVolume(0.5f);
  // A change of the master volume reaches sounds that are already playing.
  EXPECT_FLOAT_EQ(handle->volume(), 0.5f);
  manager.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(manager.volume(), 1.0f);
  // The preference holds the clamped value and not the 1.5 that was passed in.
  EXPECT_FLOAT_EQ(m_prefs.GetFloat("__Simple2DAudioManagerImpl-volume", -1), 1.0f);
  EXPECT_FLOAT_EQ(handle->volume(), 1.0f);
  manager.SetVolume(1.0f);
  manager.SetVolume(-2.0f);
  // Four calls raise three events: 1.5 is reported as 1, setting 1 again changes nothing, and -2
  // is reported as 0.
  EXPECT_EQ(raised, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  // A new play starts at the master volume.
  manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, handle);
  EXPECT_FLOAT_EQ(handle->volume(), 0.0f);
}

TEST_F(Simple2DAudioManagerImplTest, SoundOffStillLeasesAndSurvivesARestart) {
  MakeListener();
  // Written before the manager is made, which is when the manager reads it.
  m_prefs.SetInt("__Simple2DAudioManagerImpl-pref-audiodisabled", 1);
  Simple2DAudioManagerImpl& off = MakeManager();
  EXPECT_TRUE(off.audioDisabled());
  std::shared_ptr<ManagedAudioSource> handle;
  // With sound off a play still succeeds and returns a handle, so callers need no special case;
  // the handle merely reports that it is not playing.
  EXPECT_TRUE(off.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, handle));
  EXPECT_EQ(off.pooled(0)->status, PoolAudioSourceStatus::LEASE_ACTIVE);
  EXPECT_FALSE(handle->isPlaying());
  EXPECT_TRUE(engine::Audio::Voices().empty());

  Simple2DAudioManagerImpl& on = MakeManager();
  m_prefs.SetInt("__Simple2DAudioManagerImpl-pref-audiodisabled", 0);
  Simple2DAudioManagerImpl& fresh = MakeManager();
  EXPECT_FALSE(fresh.audioDisabled());
  (void)on;
  Counter toggled;
  fresh.AudioToggled().Add(toggled, &Counter::Hit);
  std::shared_ptr<ManagedAudioSource> a, b;
  fresh.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, a);
  fresh.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, b);
  ASSERT_EQ(engine::Audio::Voices().size(), 2u);
  fresh.SetAudioDisabled(true);
  // The second call changes nothing and must not raise the event again.
  fresh.SetAudioDisabled(true);
  EXPECT_EQ(toggled.count, 1);
  EXPECT_TRUE(engine::Audio::Voices().empty());
  // Switching sound off ends the running leases at once and frees their slots, instead of leaving
  // them to run out.
  EXPECT_EQ(fresh.pooled(0)->status, PoolAudioSourceStatus::AVAILABLE);
  EXPECT_EQ(m_prefs.GetInt("__Simple2DAudioManagerImpl-pref-audiodisabled", -1), 1);

  fresh.SetVolume(0.25f);
  // A new manager takes both the switch and the volume from the preferences, including a volume
  // that was set while sound was off.
  Simple2DAudioManagerImpl& restarted = MakeManager();
  EXPECT_TRUE(restarted.audioDisabled());
  EXPECT_FLOAT_EQ(restarted.volume(), 0.25f);
}

TEST_F(Simple2DAudioManagerImplTest, PauseKeepsExcludedChannelsAndResumesOnlyWhatItPaused) {
  MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  // Room for five leases, so the limit does not get in the way of the two plays on this channel.
  const AudioChannel effects(7102, "manager-test-effects", 5);
  std::shared_ptr<ManagedAudioSource> music, shot, blip;
  manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, music);
  manager.PlayOneShot(MakeClip(1), effects, shot);
  manager.PlayOneShot(MakeClip(0.05f), AudioChannel::DEFAULT, blip);
  Step(1, 0.02);

  // The list names the channels that keep playing; the rest are held.
  manager.PauseAudio(std::vector<AudioChannel>{AudioChannel::DEFAULT});
  // Without a list this pause would exclude no channel. Music still plays after it, so a second
  // pause does not replace the first.
  manager.PauseAudio(std::nullopt);   // the first list stays
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(shot->isPlaying());
  std::shared_ptr<ManagedAudioSource> late, lateShot;
  manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, late);
  // Accepted during the pause but held silent until UnpauseAudio, since its channel is not on the
  // list.
  manager.PlayOneShot(MakeClip(1), effects, lateShot);
  EXPECT_TRUE(late->isPlaying());
  EXPECT_FALSE(lateShot->isPlaying());

  Counter shotDone;
  shot->DonePlaying().Add(shotDone, &Counter::Hit);
  // Now at 0.052 s: past the blip's 0.05 s but before the end of its lease at 0.06 s. UnpauseAudio
  // thus meets a silent source that is still leased, and must tell it from one that was paused.
  Step(1, 0.032);   // the blip ends; its lease still runs for a few milliseconds
  EXPECT_FALSE(blip->isPlaying());
  EXPECT_EQ(shotDone.count, 0);   // a held sound has not finished

  manager.UnpauseAudio();
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_TRUE(lateShot->isPlaying());
  EXPECT_FALSE(blip->isPlaying());   // an ended sound does not start again
  // Slots follow the order of the plays: music is in 0, shot in 1 and blip in 2.
  const engine::AudioSource* shotSource = manager.pooled(1)->audioSource.Get();
  EXPECT_NEAR(shotSource->time(), 0.02f, 1e-4f);   // from where the pause held it
  EXPECT_NEAR(manager.pooled(0)->audioSource->time(), 0.052f, 1e-4f);   // never interrupted
}

TEST_F(Simple2DAudioManagerImplTest, PoolIsRemadeUnderTheNextScenesListener) {
  m_engine.Scenes().SetBuildList({"first", "second"});
  // Gives each scene one camera with a listener and puts the scene name in the camera's name, so
  // the pool's parent tells which scene it belongs to.
  m_engine.Scenes().SetBuilder([this](engine::Scene& scene, const std::string& name, int) {
    engine::SceneObject& camera = m_engine.CreateObjectAsleep("Camera " + name, nullptr, &scene);
    camera.AddComponent<engine::AudioListener>();
    return true;
  });
  ASSERT_TRUE(m_engine.Scenes().LoadScene("first"));
  Step(2);
  Simple2DAudioManagerImpl& manager = MakeManager();
  std::shared_ptr<ManagedAudioSource> before, after;
  ASSERT_TRUE(manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, before));
  ASSERT_NE(manager.poolObject(), nullptr);
  EXPECT_EQ(manager.poolObject()->Parent()->Name(), "Camera first");
  Counter done;
  before->DonePlaying().Add(done, &Counter::Hit);

  ASSERT_TRUE(m_engine.Scenes().LoadScene("second"));
  Step(2);
  // The pool hung under the first scene's camera and went with it. The manager lives on without a
  // pool until the next play makes one.
  EXPECT_EQ(manager.poolObject(), nullptr);
  EXPECT_FALSE(before->isPlaying());
  // The sound was cut short by the scene change, yet its handle still reports done once, so
  // nothing is left waiting for it.
  EXPECT_EQ(done.count, 1);
  ASSERT_TRUE(manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, after));
  ASSERT_NE(manager.poolObject(), nullptr);
  EXPECT_EQ(manager.poolObject()->Parent()->Name(), "Camera second");
  EXPECT_TRUE(after->isPlaying());
}

TEST_F(Simple2DAudioManagerImplTest, WithoutAListenerThePoolWarnsAndStillPlays) {
  LogCapture log;
  Simple2DAudioManagerImpl& manager = MakeManager();
  // Three frames bring the clock to 0.05 s, the time that the expected warning carries in
  // brackets.
  Step(3);
  std::shared_ptr<ManagedAudioSource> handle;
  EXPECT_TRUE(manager.PlayOneShot(MakeClip(1), AudioChannel::DEFAULT, handle));
  EXPECT_TRUE(handle->isPlaying());
  // With no listener to attach to, the pool stands at the top level and the play goes ahead.
  EXPECT_EQ(manager.poolObject()->Parent(), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[0.05] Simple2DAudioManagerImpl::InitPool no AudioListener found!"));
}

/// Resources that hand out made-up clips and count unloads.
class FakeResources final : public AudioResources {
public:
  engine::AudioClip GetClip(std::string_view name) override {
    // An empty clip stands for a resource that cannot be loaded.
    if (name == "missing") return {};
    return test::MakeTestClip(0.05f, std::string(name));
  }
  bool UnloadClip(std::string_view name) override {
    unloaded.emplace_back(name);
    return true;
  }
  // The star marks a call that unloads everything, so it cannot pass for the unloading of a single
  // clip.
  void UnloadAll() override { unloaded.emplace_back("*"); }
  std::vector<std::string> unloaded;
};

TEST_F(Simple2DAudioManagerImplTest, ResourcePlaysUnloadTheirClipWhenDone) {
  MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  // Shared with the manager, so the test can go on reading the list of unloaded names.
  auto resources = std::make_shared<FakeResources>();
  manager.SetAudioResources(resources);
  LogCapture log;
  std::shared_ptr<ManagedAudioSource> handle;

  // The last argument asks for the clip to be unloaded once its sound is done.
  EXPECT_FALSE(manager.PlayResourceOneShot("missing", AudioChannel::DEFAULT, handle, true));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Unable to load audio resource for clip name 'missing'"));
  EXPECT_EQ(handle, nullptr);

  EXPECT_TRUE(manager.PlayResourceOneShot("Coin", AudioChannel::DEFAULT, handle, true));
  // Overwrites the handle of Coin, whose clip must still be unloaded when its lease ends.
  EXPECT_TRUE(manager.PlayResourceOneShot("Kept", AudioChannel::DEFAULT, handle, false));
  EXPECT_TRUE(resources->unloaded.empty());
  // Five frames are about 0.083 s, enough for both 0.05 s clips and their leases to end. Kept was
  // played without unloading and must not appear in the list.
  Step(5);
  EXPECT_EQ(resources->unloaded, std::vector<std::string>{"Coin"});

  // Nothing sounds with the switch off, so the clip goes at once.
  manager.SetAudioDisabled(true);
  EXPECT_TRUE(manager.PlayResourceOneShot("Quiet", AudioChannel::DEFAULT, handle, true));
  EXPECT_EQ(resources->unloaded, (std::vector<std::string>{"Coin", "Quiet"}));
}

TEST_F(Simple2DAudioManagerImplTest, FacadePlaysOnTheDefaultChannelAndRefusesAnEmptyClip) {
  MakeListener();
  Simple2DAudioManagerImpl& manager = MakeManager();
  LogCapture log;
  EXPECT_FALSE(AudioManager::PlayOneShot(engine::AudioClip{}));
  // The error is logged in development builds only, so comparing with this flag lets the test hold
  // in either kind of build.
  const bool development = engine::Application::isDevelopmentBuild();
  EXPECT_EQ(log.HasContaining(engine::LogLevel::Error,
                              "] ERROR: AudioManager.PlayOneShot(AudioClip) received a null AudioClip to play."),
            development);
  // The empty clip is turned away before a pool is made for it.
  EXPECT_EQ(manager.poolObject(), nullptr);
  EXPECT_TRUE(AudioManager::PlayOneShot(MakeClip(1)));
  EXPECT_EQ(manager.pooled(0)->audioChannel, AudioChannel::DEFAULT);
}

}  // namespace
}  // namespace game
