#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene/ref.h"
#include "presentation/audio/audio_manager_impl.h"
#include "framework/frames/engine_frame_service.h"

namespace engine {
class Preferences;
}

namespace game {

class Simple2DAudioManagerImpl;
class MyManagedAudioSource;

enum class PoolAudioSourceStatus { AVAILABLE = 0, LEASE_ACTIVE = 1, LEASE_EXPIRED = 2 };

/// One of the pool's sound sources and the lease it is under.
struct PooledAudioSource {
  PoolAudioSourceStatus status = PoolAudioSourceStatus::AVAILABLE;
  engine::Ref<engine::AudioSource> audioSource;
  AudioChannel audioChannel = AudioChannel::DEFAULT;   // the channel of its lease
  float leaseTimer = 0.0f;                              // seconds left
  Simple2DAudioManagerImpl* manager = nullptr;
  std::shared_ptr<MyManagedAudioSource> m_leasee;      // the current handle, or null
  bool pausedByManager = false;                         // paused by PauseAudio: UnpauseAudio resumes it

  /// Invalidates the handle (raising its pending done event), resets the engine source and frees it.
  void EndLease();
  /// Detaches the current handle, if any, and invalidates it (raising its pending done event).
  void ReleaseLeasee();
};

/// The handle of one play; acts on its pooled source until invalidated.
class MyManagedAudioSource final : public ManagedAudioSource {
public:
  explicit MyManagedAudioSource(PooledAudioSource* pooled) : pooledAudio(pooled) {}

  Delegate<>& DonePlaying() override { return m_donePlaying; }
  bool isPlaying() const override;
  engine::AudioClip clip() const override;
  float volume() const override;
  void SetVolume(float volume) override;
  float pitch() const override;
  void SetPitch(float pitch) override;
  void Stop() override;

  /// Raises DonePlaying once if it is pending.
  void DispatchDoneEventIfPending();
  /// Raises the pending done event, then cuts the link to the source.
  void Invalidate();

  PooledAudioSource* pooledAudio;   // null once invalidated
  bool isDonePlayingEventPending = false;

private:
  engine::AudioSource* Source() const;
  Delegate<> m_donePlaying{"ManagedAudioSource.DonePlaying"};
};

/// The game's one-shot sound player: a pool of ten non-positional sources made on first need under the
/// scene's listener, each play leasing one source for the clip's length. Channels cap concurrent leases,
/// the same clip is refused twice within a hundredth of a second of real time, and the master volume
/// and sound-off switch live in the preference store.
class Simple2DAudioManagerImpl final : public AudioManagerImpl, public Trackable {
public:
  static constexpr int DEFAULT_POOL_SIZE = 10;
  static constexpr const char* AUDIO_RESOURCE_ROOT = "Audio";
  static constexpr const char* PREF_AUDIO_DISABLED = "__Simple2DAudioManagerImpl-pref-audiodisabled";
  static constexpr const char* PREF_VOLUME = "__Simple2DAudioManagerImpl-volume";

  /// Reads both settings from `preferences`; null means the current Engine's store, looked up at each
  /// read and write (the process-wide manager outlives any one Engine).
  explicit Simple2DAudioManagerImpl(engine::Preferences* preferences = nullptr);
  ~Simple2DAudioManagerImpl() override;

  Delegate<>& AudioToggled() override { return m_audioToggled; }
  Delegate<float>& VolumeChanged() override { return m_volumeChanged; }
  bool audioDisabled() const override { return m_audioDisabled; }
  void SetAudioDisabled(bool disabled) override;
  float volume() const override { return m_volume; }
  void SetVolume(float volume) override;
  bool PlayOneShot(const engine::AudioClip& clip, const AudioChannel& channel,
                   std::shared_ptr<ManagedAudioSource>& handle) override;
  bool PlayResourceOneShot(std::string_view clipName, const AudioChannel& channel,
                           std::shared_ptr<ManagedAudioSource>& handle, bool unloadOnDone) override;
  void PauseAudio(const std::optional<std::vector<AudioChannel>>& excludeChannels) override;
  void UnpauseAudio() override;
  std::shared_ptr<AudioResources> audioResources() override;
  void SetAudioResources(std::shared_ptr<AudioResources> resources) override { m_audioResources = std::move(resources); }

  int poolSize() const { return m_poolSize; }
  /// Takes effect when the pool is next made.
  void SetPoolSize(int size) { m_poolSize = size < 1 ? 1 : size; }
  bool paused() const { return m_paused; }

  /// Ends every lease.
  void StopAll();
  /// The pooled source of `channel` with the least lease time left (the first among equals), or null.
  PooledAudioSource* GetNextToExpire(const AudioChannel& channel);

  /// The pool object, while it exists (tests and diagnostics).
  engine::SceneObject* poolObject() const;
  /// The pooled source `index`, or null without a pool.
  PooledAudioSource* pooled(int index);

private:
  void InitPool();
  void OnUpdateFrame(FrameService& frames);
  void OnPoolDestroyed();
  void DropPool();
  bool IsChannelPaused(const AudioChannel& channel) const;
  engine::Preferences* Prefs() const;

  Delegate<> m_audioToggled{"AudioToggled"};
  Delegate<float> m_volumeChanged{"VolumeChanged"};
  engine::Preferences* m_preferences;
  float m_volume = 1.0f;
  std::optional<std::vector<AudioChannel>> m_pauseExcludeChannels;
  bool m_paused = false;
  bool m_audioDisabled = false;
  std::vector<std::unique_ptr<PooledAudioSource>> m_pool;   // empty until first need
  engine::Ref<EngineFrameService> m_frames;   // on the pool object, beside the destroy probe
  int m_poolSize = DEFAULT_POOL_SIZE;
  std::shared_ptr<AudioResources> m_audioResources;
};

}  // namespace game
