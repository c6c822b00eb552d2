/*
 * Scales the engine source on the same object by the master volume, and stops and replays it
 * around pause events. Awake must run before Start, because Start applies the master volume to the
 * base volume Awake captured. Pause events are heard only between enable and disable, volume
 * changes from Start until destruction. Without an engine source the forwarding calls do nothing
 * or answer false or an empty clip.
 */
#include "presentation/audio/ov_audio_source.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void OvAudioSource::Fields(engine::FieldSink& f) { f.Add("disableOnGamePause", disableOnGamePause); }

void OvAudioSource::Awake() {
  m_source = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = m_source.Get()) originalVolume = source->volume();
}

void OvAudioSource::Start() {
  AudioManager::VolumeChanged().Add(*this, &OvAudioSource::OnVolumeChanged);
  m_volumeSubscribed = true;
  // Applies the current master volume at once, as the subscription only reports later changes.
  OnVolumeChanged(AudioManager::volume());
}

void OvAudioSource::OnEnable() {
  if (!disableOnGamePause) return;
  EventBus::instance().AddListener<PauseEvent>(*this, &OvAudioSource::OnPauseEvent);
  m_listening = true;
}

void OvAudioSource::OnDisable() {
  // Tests the flag rather than disableOnGamePause, so a listener that was added is removed even if
  // the option was switched off meanwhile.
  if (!m_listening) return;
  EventBus::instance().RemoveListener<PauseEvent>(*this, &OvAudioSource::OnPauseEvent);
  m_listening = false;
}

void OvAudioSource::OnDestroy() {
  if (m_volumeSubscribed) AudioManager::VolumeChanged().Remove(*this, &OvAudioSource::OnVolumeChanged);
  m_volumeSubscribed = false;
}

void OvAudioSource::Reset() {
  if (engine::AudioSource* source = m_source.Get()) {
    source->SetMinDistance(3.0f);
    source->SetMaxDistance(20.0f);
  }
}

void OvAudioSource::OnVolumeChanged(float volume) {
  // Scales from the captured volume, not the current one, so repeated changes do not compound: a
  // base of 0.5 at master 0.4 gives 0.2, and back at master 1 gives 0.5.
  if (engine::AudioSource* source = m_source.Get()) source->SetVolume(originalVolume * volume);
}

void OvAudioSource::OnPauseEvent(const PauseEvent& e) {
  engine::AudioSource* source = m_source.Get();
  if (source == nullptr) return;
  // Acts only when both flags agree; an event with mixed flags changes nothing. The source is
  // marked only if it was sounding, so going on does not start one that was already silent.
  if (e.paused() && e.pauseQuib()) {
    if (source->isPlaying() && !m_isAudioActive) {
      m_isAudioActive = true;
      source->Stop();
    }
  } else if (!e.paused() && !e.pauseQuib()) {
    if (!source->isPlaying() && m_isAudioActive) {
      m_isAudioActive = false;
      source->Play();
    }
  }
}

void OvAudioSource::Play() {
  if (engine::AudioSource* s = m_source.Get()) s->Play();
}
void OvAudioSource::Stop() {
  if (engine::AudioSource* s = m_source.Get()) s->Stop();
}
void OvAudioSource::Pause() {
  if (engine::AudioSource* s = m_source.Get()) s->Pause();
}
bool OvAudioSource::isPlaying() const {
  engine::AudioSource* s = m_source.Get();
  return s != nullptr && s->isPlaying();
}
bool OvAudioSource::loop() const {
  engine::AudioSource* s = m_source.Get();
  return s != nullptr && s->loop();
}
void OvAudioSource::SetLoop(bool loop) {
  if (engine::AudioSource* s = m_source.Get()) s->SetLoop(loop);
}
engine::AudioClip OvAudioSource::clip() const {
  engine::AudioSource* s = m_source.Get();
  return s != nullptr ? s->clip() : engine::AudioClip{};
}
void OvAudioSource::SetClip(engine::AudioClip clip) {
  if (engine::AudioSource* s = m_source.Get()) s->SetClip(std::move(clip));
}

}  // namespace game
