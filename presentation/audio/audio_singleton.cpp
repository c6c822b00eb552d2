/*
 * Plays shared sounds by looking their id up in an authored table and passing the clips to
 * AudioManager. Awake settles which component owns the static reference and OnDestroy gives it up.
 * PlaySound keeps two pieces of state between calls, the time of the last repeating play and the
 * handle of the last play, and uses them to hold back sounds that would pile up. PlaySoundLoop
 * touches neither and leaves the handle to its caller.
 */
#include "presentation/audio/audio_singleton.h"

#include <map>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "presentation/audio/audio_channel.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/frame_time_text.h"
#include "presentation/audio/managed_audio_source.h"

namespace game {

std::string AudioSingletonEnumName(AudioSingletonEnum id) {
  switch (id) {
    case AudioSingletonEnum::Death: return "Death";
    case AudioSingletonEnum::GhostAppear: return "GhostAppear";
    case AudioSingletonEnum::TreasureOpen: return "TreasureOpen";
    case AudioSingletonEnum::ButtonClick: return "ButtonClick";
    case AudioSingletonEnum::TypewriterBeep: return "TypewriterBeep";
    case AudioSingletonEnum::HiddenAreaReveal: return "HiddenAreaReveal";
    case AudioSingletonEnum::WarpOut: return "WarpOut";
    case AudioSingletonEnum::SlimeBossGetHit: return "SlimeBossGetHit";
    case AudioSingletonEnum::QuibBatProjectile: return "QuibBatProjectile";
    case AudioSingletonEnum::WaterSplash: return "WaterSplash";
  }
  return std::to_string(static_cast<int>(id));
}

void AudioSingletonData::Fields(engine::FieldSink& f) {
  f.Add("m_id", m_id);
  f.Add("m_clip", m_clip);
}

void AudioSingleton::Fields(engine::FieldSink& f) { f.Add("m_audioList", m_audioList); }

void AudioSingleton::Awake() {
  // Awake running again on the owner must not destroy it, hence the test against this.
  if (AudioSingleton* existing = s_instance.Get(); existing != nullptr && existing != this) {
    engine::Destroy(Object());
    return;
  }
  s_instance = engine::Ref<AudioSingleton>(this);
  Object().MarkPersistent();
}

void AudioSingleton::OnDestroy() {
  // A duplicate removed by Awake also gets here; it must not clear the survivor's reference.
  if (s_instance.Peek() == this) s_instance.Reset();
}

void AudioSingleton::OnAppPause(bool paused) {
  m_isPaused = paused;
  // An empty list excludes no channel, so everything pauses.
  if (paused) AudioManager::PauseAudio(std::vector<AudioChannel>{});
  else AudioManager::UnpauseAudio();
}

std::string AudioSingleton::Prefix() const {
  return FrameTimeText() + " - " + engine::SimpleTypeName(typeid(*this));
}

void AudioSingleton::PlaySound(AudioSingletonEnum id, bool repeats) {
  bool found = false;
  for (const AudioSingletonData& entry : m_audioList) {
    if (entry.m_id != id) continue;
    found = true;
    if (!entry.m_clip) {
      engine::Log::Error(Prefix() + "::PlaySound() - AudioSingletonData hs a null reference - " +
                         AudioSingletonEnumName(id));
      continue;
    }
    if (repeats) {
      const float now = engine::Time::realTime();
      // The gap is shared by all ids: after a play at 10.00 s, a request at 10.03 is dropped and
      // one at 10.06 goes through. Another row of the same id reached within the gap is dropped
      // too.
      if (!(now > m_timeOfLastRepeatedSfx + TIME_BETWEEN_REPEATING_SFX)) continue;
      m_timeOfLastRepeatedSfx = now;
    } else if (m_myAudio && m_myAudio->isPlaying() && m_myAudio->clip() == entry.m_clip) {
      // Just the latest handle is remembered: play A, then B, and A can start again while its
      // first play still sounds.
      continue;
    }
    std::shared_ptr<ManagedAudioSource> handle;
    AudioManager::PlayOneShot(entry.m_clip, AudioChannel::DEFAULT, handle);
    // A refused play yields a null handle, so the next request is not held back.
    m_myAudio = std::move(handle);
  }
  if (!found) {
    engine::Log::Warning(Prefix() + "::PlaySound() - Did not find resource with id - " + AudioSingletonEnumName(id));
  }
}

std::shared_ptr<ManagedAudioSource> AudioSingleton::PlaySoundLoop(AudioSingletonEnum id) {
  if (AudioManager::audioDisabled()) return nullptr;
  for (const AudioSingletonData& entry : m_audioList) {
    if (entry.m_id != id || !entry.m_clip) continue;
    std::shared_ptr<ManagedAudioSource> handle;
    if (AudioManager::PlayOneShot(entry.m_clip, AudioChannel::DEFAULT, handle)) return handle;
  }
  engine::Log::Warning(Prefix() + "::PlaySound() - Did not find resource with id - " + AudioSingletonEnumName(id));
  return nullptr;
}

void AudioSingleton::CheckForDuplicates() const {
  std::map<AudioSingletonEnum, int> counts;
  for (const AudioSingletonData& entry : m_audioList) ++counts[entry.m_id];
  for (const AudioSingletonData& entry : m_audioList) {
    // Reports per row, not per id: an id held three times logs three errors.
    if (counts[entry.m_id] > 1) {
      engine::Log::Error(Prefix() + "::Start() - AudioSingletonData list contains a duplicate entry for - " +
                         AudioSingletonEnumName(entry.m_id));
    }
  }
}

}  // namespace game
