/*
 * Plays one-shots by leasing sources from a fixed pool that is built at the first play. A play
 * picks a source, gives it a fresh handle and starts a lease timer; the frame callback then raises
 * the handle's done event when the sound ends and closes the lease when the timer runs out. Pooled
 * entries and handles point at each other, so whatever ends a lease or drops the pool must cut the
 * handle's raw pointer first. Pausing marks the sources it holds, which keeps them from being
 * taken for finished and tells unpausing which to resume.
 */
#include "presentation/audio/simple_2d_audio_manager_impl.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "framework/utils/ov_destroy_event_probe.h"
#include "presentation/audio/frame_time_text.h"
#include "presentation/audio/simple_audio_resources.h"
#include "presentation/audio/unload_tracker.h"

namespace game {
namespace {

constexpr const char* CLASS_NAME = "Simple2DAudioManagerImpl";
constexpr float REPLAY_GUARD = 0.01f;   // seconds of real time between two plays of one clip

// Real time of each clip's last play, keyed by the clip's identity. Shared by every manager and never
// pruned; weak keys keep a freed clip's entry from matching a new clip at the same address.
std::map<std::weak_ptr<const engine::ClipData>, float, std::owner_less<>>& ClipTimestamps() {
  static std::map<std::weak_ptr<const engine::ClipData>, float, std::owner_less<>> table;
  return table;
}

}  // namespace

// --- PooledAudioSource ---

void PooledAudioSource::ReleaseLeasee() {
  if (!m_leasee) return;
  // Moved out first, so a done handler that reaches back into this source finds no handle.
  std::shared_ptr<MyManagedAudioSource> leasee = std::move(m_leasee);
  m_leasee.reset();
  // The local pointer keeps the handle alive through this call even when the pool held the last
  // reference to it.
  leasee->Invalidate();
}

void PooledAudioSource::EndLease() {
  // Runs before the reset, so a done handler can still read the clip and volume through the
  // handle.
  ReleaseLeasee();
  if (engine::AudioSource* source = audioSource.Get()) {
    if (source->isPlaying()) source->Stop();
    source->SetClip({});
    source->SetVolume(1.0f);
    source->SetPitch(1.0f);
  }
  pausedByManager = false;
  status = PoolAudioSourceStatus::AVAILABLE;
}

// --- MyManagedAudioSource ---

engine::AudioSource* MyManagedAudioSource::Source() const {
  // Null once the handle is invalidated or the engine source is gone. The getters then answer
  // false, an empty clip or 0, and the setters do nothing, so callers may keep a stale handle.
  return pooledAudio != nullptr ? pooledAudio->audioSource.Get() : nullptr;
}

bool MyManagedAudioSource::isPlaying() const {
  engine::AudioSource* source = Source();
  return source != nullptr && source->isPlaying();
}

engine::AudioClip MyManagedAudioSource::clip() const {
  engine::AudioSource* source = Source();
  return source != nullptr ? source->clip() : engine::AudioClip{};
}

float MyManagedAudioSource::volume() const {
  engine::AudioSource* source = Source();
  return source != nullptr ? source->volume() : 0.0f;
}

void MyManagedAudioSource::SetVolume(float volume) {
  if (engine::AudioSource* source = Source()) source->SetVolume(volume);
}

float MyManagedAudioSource::pitch() const {
  engine::AudioSource* source = Source();
  return source != nullptr ? source->pitch() : 0.0f;
}

void MyManagedAudioSource::SetPitch(float pitch) {
  if (engine::AudioSource* source = Source()) source->SetPitch(pitch);
}

void MyManagedAudioSource::Stop() {
  DispatchDoneEventIfPending();
  // A done handler may already have ended the lease, hence the test after the dispatch. No member
  // is touched after EndLease, which may drop the pool's reference to this handle.
  if (pooledAudio != nullptr) pooledAudio->EndLease();   // invalidates this handle
}

void MyManagedAudioSource::DispatchDoneEventIfPending() {
  if (!isDonePlayingEventPending) return;
  // Cleared before the call, so a handler that stops the handle does not raise the event a second
  // time.
  isDonePlayingEventPending = false;
  m_donePlaying.Invoke();
}

void MyManagedAudioSource::Invalidate() {
  DispatchDoneEventIfPending();
  pooledAudio = nullptr;
}

// --- Simple2DAudioManagerImpl ---

Simple2DAudioManagerImpl::Simple2DAudioManagerImpl(engine::Preferences* preferences) : m_preferences(preferences) {
  m_poolSize = DEFAULT_POOL_SIZE;
  engine::Preferences* prefs = Prefs();
  // Only a stored 1 means sound off; without a store, sound is on at full volume. The setters are
  // reused for loading, so the switch just read is written back.
  SetAudioDisabled(prefs != nullptr && prefs->GetInt(PREF_AUDIO_DISABLED, 0) == 1);
  SetVolume(prefs != nullptr ? prefs->GetFloat(PREF_VOLUME, 1.0f) : 1.0f);
}

// Callers may still hold handles with raw pointers into the pool that dies here, so the links are
// cut. This happens without raising their done events.
Simple2DAudioManagerImpl::~Simple2DAudioManagerImpl() {
  // The pool object may outlive this manager (a test installs a fresh one); as a Trackable the manager is
  // no longer called by its frame service once it dies.
  for (auto& pooled : m_pool)
    if (pooled->m_leasee) pooled->m_leasee->pooledAudio = nullptr;
}

// A store given at construction wins. With neither that nor a running engine the result is null,
// and settings then last only as long as this manager.
engine::Preferences* Simple2DAudioManagerImpl::Prefs() const {
  if (m_preferences != nullptr) return m_preferences;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<engine::Preferences>() : nullptr;
}

void Simple2DAudioManagerImpl::SetAudioDisabled(bool disabled) {
  if (engine::Preferences* prefs = Prefs()) prefs->SetInt(PREF_AUDIO_DISABLED, disabled ? 1 : 0);
  const bool changed = disabled != m_audioDisabled;
  m_audioDisabled = disabled;
  // Leases end before the toggle event, so its listeners find the pool already silent. This runs
  // even if sound was off before, while the event needs a real change.
  if (disabled) StopAll();
  if (changed) m_audioToggled.Invoke();
}

void Simple2DAudioManagerImpl::SetVolume(float volume) {
  if (volume == m_volume) return;
  // A request of 1.5 is kept, stored and announced as 1.0. Every pooled source then takes the
  // master value, replacing any volume set through a handle.
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  for (auto& pooled : m_pool)
    if (engine::AudioSource* source = pooled->audioSource.Get())
      if (source->volume() != m_volume) source->SetVolume(m_volume);
  if (engine::Preferences* prefs = Prefs()) prefs->SetFloat(PREF_VOLUME, m_volume);
  m_volumeChanged.Invoke(m_volume);
}

bool Simple2DAudioManagerImpl::IsChannelPaused(const AudioChannel& channel) const {
  if (!m_paused) return false;
  // Without an exclusion list a pause holds every channel; with one, it holds those not found in
  // the list.
  if (!m_pauseExcludeChannels) return true;
  return std::find(m_pauseExcludeChannels->begin(), m_pauseExcludeChannels->end(), channel) ==
         m_pauseExcludeChannels->end();
}

bool Simple2DAudioManagerImpl::PlayOneShot(const engine::AudioClip& clip, const AudioChannel& channel,
                                           std::shared_ptr<ManagedAudioSource>& handle) {
  handle.reset();
  // The lease slightly outlasts the clip, 2.01 seconds for a 2 second clip, so the sound can end
  // before its source is taken back.
  const float lease = clip.length() + 0.01f;

  // A cap at or above the pool size needs no count, as the pool cannot hold more leases. With ten
  // sources and a cap of 3, a fourth play is refused while three leases on that channel id are
  // active.
  if (channel.maxInstances() < m_poolSize) {
    int active = 0;
    for (auto& pooled : m_pool)
      if (pooled->status == PoolAudioSourceStatus::LEASE_ACTIVE && pooled->audioChannel.id() == channel.id()) ++active;
    if (active >= channel.maxInstances()) return false;
  }

  const float now = engine::Time::realTime();
  auto& stamps = ClipTimestamps();
  const std::weak_ptr<const engine::ClipData> key = clip.Shared();
  auto stamp = stamps.find(key);
  // Refuses a repeat inside the guard time. After a play at 5.000, a request at 5.005 fails
  // because 5.000 is later than 4.995; one at 5.020 passes because 5.000 is earlier than 5.010.
  // Refused plays leave the stamp as it was.
  if (stamp != stamps.end() && stamp->second > now - REPLAY_GUARD) return false;

  // A dead first source means the pool's scene objects are gone, so the pool is built anew.
  if (m_pool.empty() || !m_pool.front()->audioSource) InitPool();
  PooledAudioSource* chosen = nullptr;
  for (auto& pooled : m_pool)
    if (pooled->status == PoolAudioSourceStatus::AVAILABLE) {
      chosen = pooled.get();
      break;
    }
  // With no source available, the one with the least time left is taken. Expired ones stand at 0
  // and so go first; with 1.2, 0 and 0.4 left, the second is chosen. If all are still active, the
  // sound nearest its end is cut off.
  if (chosen == nullptr) {
    for (auto& pooled : m_pool)
      if (chosen == nullptr || pooled->leaseTimer < chosen->leaseTimer) chosen = pooled.get();
  }
  // The earlier lease ends first, so its handle never reaches the next caller's sound and its done event
  // (an unload tracker's cue) still fires.
  chosen->ReleaseLeasee();
  chosen->pausedByManager = false;
  chosen->audioChannel = channel;
  chosen->leaseTimer = lease;
  chosen->status = PoolAudioSourceStatus::LEASE_ACTIVE;
  auto leasee = std::make_shared<MyManagedAudioSource>(chosen);
  chosen->m_leasee = leasee;

  engine::AudioSource* source = chosen->audioSource.Get();
  if (source != nullptr) source->SetVolume(m_volume);
  // Set even when sound is off. Such a play still gets a lease and returns true, and since nothing
  // sounds, its done event comes at the next frame update.
  leasee->isDonePlayingEventPending = true;
  if (!m_audioDisabled && source != nullptr) {
    source->SetClip(clip);
    source->SetLoop(false);
    source->Play();
    // A play begun during a pause is started and then held, so that unpausing lets it go on like
    // the sounds the pause itself caught.
    if (IsChannelPaused(channel)) {
      source->Pause();
      chosen->pausedByManager = true;
    }
  }
  stamps[key] = now;
  handle = leasee;
  return true;
}

bool Simple2DAudioManagerImpl::PlayResourceOneShot(std::string_view clipName, const AudioChannel& channel,
                                                   std::shared_ptr<ManagedAudioSource>& handle, bool unloadOnDone) {
  handle.reset();
  std::shared_ptr<AudioResources> resources = audioResources();
  const engine::AudioClip clip = resources->GetClip(clipName);
  if (!clip) {
    engine::Log::Warning("Unable to load audio resource for clip name '" + std::string(clipName) + "'");
    return false;
  }
  const bool played = PlayOneShot(clip, channel, handle);
  if (!unloadOnDone) return played;
  // A sounding clip must stay loaded until it is done, so the unload is left to the tracker.
  // Otherwise, as after a refused play or with sound off, it is unloaded at once, and the result
  // still tells whether a lease was granted.
  if (played && handle && handle->isPlaying()) {
    UnloadTracker::Bind(handle, resources, std::string(clipName));
    return true;
  }
  resources->UnloadClip(clipName);
  return played;
}

void Simple2DAudioManagerImpl::PauseAudio(const std::optional<std::vector<AudioChannel>>& excludeChannels) {
  // A second pause is ignored along with its exclusion list; the first list holds until
  // UnpauseAudio.
  if (m_paused) return;
  m_paused = true;
  // Stored before the loop, because IsChannelPaused reads both the flag and this list.
  m_pauseExcludeChannels = excludeChannels;
  for (auto& pooled : m_pool) {
    engine::AudioSource* source = pooled->audioSource.Get();
    if (source != nullptr && source->isPlaying() && IsChannelPaused(pooled->audioChannel)) {
      source->Pause();
      pooled->pausedByManager = true;
    }
  }
}

void Simple2DAudioManagerImpl::UnpauseAudio() {
  if (!m_paused) return;
  m_paused = false;
  m_pauseExcludeChannels.reset();
  // Only what the pause held goes on, from where it stopped: sounds that kept playing or had ended are
  // left alone.
  for (auto& pooled : m_pool) {
    if (!pooled->pausedByManager) continue;
    pooled->pausedByManager = false;
    if (engine::AudioSource* source = pooled->audioSource.Get()) source->UnPause();
  }
}

std::shared_ptr<AudioResources> Simple2DAudioManagerImpl::audioResources() {
  // Made on demand, both the first time and after the pool's destruction has dropped the earlier
  // resources. Resources set from outside beforehand are used instead.
  if (!m_audioResources) m_audioResources = std::make_shared<SimpleAudioResources>(AUDIO_RESOURCE_ROOT);
  return m_audioResources;
}

void Simple2DAudioManagerImpl::StopAll() {
  for (auto& pooled : m_pool) pooled->EndLease();
}

// Lease status is not looked at, so expired sources count with 0 seconds left, and sources never
// leased count under the default channel.
PooledAudioSource* Simple2DAudioManagerImpl::GetNextToExpire(const AudioChannel& channel) {
  PooledAudioSource* next = nullptr;
  for (auto& pooled : m_pool)
    if (pooled->audioChannel == channel && (next == nullptr || pooled->leaseTimer < next->leaseTimer))
      next = pooled.get();
  return next;
}

engine::SceneObject* Simple2DAudioManagerImpl::poolObject() const {
  EngineFrameService* frames = m_frames.Get();
  return frames != nullptr ? &frames->Object() : nullptr;
}

PooledAudioSource* Simple2DAudioManagerImpl::pooled(int index) {
  if (index < 0 || index >= int(m_pool.size())) return nullptr;
  return m_pool[std::size_t(index)].get();
}

void Simple2DAudioManagerImpl::InitPool() {
  DropPool();   // a pool whose objects went without telling us
  engine::SceneObject& root = engine::SceneObject::Create(CLASS_NAME);
  if (engine::AudioListener* listener = engine::AudioListener::Find()) {
    root.GetTransform().SetParent(&listener->GetTransform(), false);
    root.GetTransform().SetLocalPosition({});
  } else {
    engine::Log::Warning(FrameTimeText() + " " + CLASS_NAME + "::InitPool no AudioListener found!");
  }
  m_pool.reserve(std::size_t(m_poolSize));
  for (int i = 0; i < m_poolSize; ++i) {
    char suffix[24];
    // Numbers the children for the scene tree: index 7 ends in "-audio-007".
    std::snprintf(suffix, sizeof suffix, "-audio-%03d", i);
    engine::SceneObject& child = engine::SceneObject::Create(root.Name() + suffix, &root);
    child.GetTransform().SetLocalPosition({});
    engine::AudioSource& source = child.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatial(false);
    auto pooled = std::make_unique<PooledAudioSource>();
    pooled->audioSource = &source;
    // Entries are held by unique_ptr, so the raw pointers that handles keep stay valid while the
    // vector is filled.
    pooled->manager = this;
    m_pool.push_back(std::move(pooled));
  }
  // The probe and the frame service sit on the pool's root, so lease timing ends with the scene
  // objects and their destruction clears the pool.
  root.AddComponent<OvDestroyEventProbe>().Destroyed.Add(*this, &Simple2DAudioManagerImpl::OnPoolDestroyed);
  EngineFrameService& frames = root.AddComponent<EngineFrameService>();
  frames.UpdateFrame.Add(*this, &Simple2DAudioManagerImpl::OnUpdateFrame);
  m_frames = &frames;
}

void Simple2DAudioManagerImpl::OnUpdateFrame(FrameService& frames) {
  const float deltaTime = frames.deltaTime();
  for (auto& pooled : m_pool) {
    if (pooled->status != PoolAudioSourceStatus::LEASE_ACTIVE) continue;
    engine::AudioSource* source = pooled->audioSource.Get();
    // A sound held by a pause has not finished.
    const bool sounding = source != nullptr && (source->isPlaying() || pooled->pausedByManager);
    // The done event does not wait for the lease to run out; it is raised in the first update that
    // finds the source silent.
    if (pooled->m_leasee && pooled->m_leasee->isDonePlayingEventPending && !sounding)
      pooled->m_leasee->DispatchDoneEventIfPending();
    if (pooled->leaseTimer > 0.0f) {
      // At 0.5 seconds a frame, a lease of 2.01 falls to 1.51, 1.01, 0.51 and 0.01, then expires
      // in the fifth update.
      pooled->leaseTimer -= deltaTime;
      if (pooled->leaseTimer <= 0.0f) {
        pooled->leaseTimer = 0.0f;
        pooled->EndLease();
        // EndLease has just marked the source available, so this must come after it. Expired
        // sources are passed over while available ones remain, then reused first because their
        // timer is 0.
        pooled->status = PoolAudioSourceStatus::LEASE_EXPIRED;
      }
    }
  }
}

void Simple2DAudioManagerImpl::OnPoolDestroyed() {
  // Leases end first, so done handlers run while the resources still exist; only then is
  // everything unloaded.
  DropPool();
  if (m_audioResources) {
    m_audioResources->UnloadAll();
    m_audioResources.reset();
  }
}

void Simple2DAudioManagerImpl::DropPool() {
  // Handles hold raw pointers to the entries, so each is invalidated, raising its pending done
  // event, before the entries are destroyed.
  for (auto& pooled : m_pool) pooled->ReleaseLeasee();
  m_pool.clear();
  m_frames.Reset();
}

}  // namespace game
