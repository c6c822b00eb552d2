/*
 * Turns a source's settings and calls into voices in Audio's list, where playback state lives. The
 * source keeps only the id of the voice playing its clip and looks it up on each use, because that
 * voice can end while m_voice still holds its id. One-shots are added without keeping their id, so
 * Stop and the teardown calls reach them through the source pointer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"

namespace engine {

// Voices hold a raw pointer to their source, so none may outlive it.
AudioSource::~AudioSource() { Audio::RemoveVoicesOf(this, false); }

void AudioSource::Fields(FieldSink& f) {
  f.Add("clip", m_clip);
  f.Add("volume", m_volume);
  f.Add("pitch", m_pitch);
  f.Add("loop", m_loop);
  f.Add("mute", m_mute);
  f.Add("playOnAwake", m_playOnAwake);
  f.Add("spatial", m_spatial);
  f.Add("minDistance", m_minDistance);
  f.Add("maxDistance", m_maxDistance);
}

// Authored values are clamped once, when the source wakes, as the setters would.
void AudioSource::Awake() {
  SetVolume(m_volume);
  SetPitch(m_pitch);
  SetMinDistance(m_minDistance);
  SetMaxDistance(m_maxDistance);
}

// Applies on each enable, not just the first: OnDisable stopped the source, so the clip starts
// again from 0.
void AudioSource::OnEnable() {
  if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Audio::RemoveVoicesOf(this, false); }

void AudioSource::SetClip(AudioClip clip) {
  if (clip == m_clip) return;
  // m_voice stands for the voice playing m_clip, so the old voice ends before the clip changes.
  EndOwnVoice();
  m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) {
  const float clamped = std::clamp(pitch, 0.01f, 3.0f);
  if (clamped != pitch) {
    Log::Warning("AudioSource pitch " + std::to_string(pitch) + " is outside 0.01..3; using " +
                 std::to_string(clamped), &Object());
  }
  m_pitch = clamped;
}

void AudioSource::Play() {
  if (Voice* voice = Audio::FindVoice(m_voice)) {
    if (voice->paused) {
      Audio::SetPausedOf(this, false);
    } else {
      voice->time = 0.0f;
      // A smaller time alone looks like a loop wrap, which the SDL back-end can leave to the
      // mixer; the flag forces a restart.
      voice->seeked = true;
    }
    return;
  }
  m_voice = 0;
  if (!m_clip) return;
  Voice voice;
  voice.kind = VoiceKind::Source;
  voice.clip = m_clip;
  voice.source = this;
  m_voice = Audio::AddVoice(std::move(voice));
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip) return;
  Voice voice;
  voice.kind = VoiceKind::OneShot;
  voice.clip = clip;
  voice.source = this;
  voice.volumeScale = std::max(volumeScale, 0.0f);
  Audio::AddVoice(std::move(voice));
}

void AudioSource::Stop() {
  EndOwnVoice();
  Audio::RemoveVoicesOf(this, true);
}

void AudioSource::Pause() { Audio::SetPausedOf(this, true); }

// Only voices that were paused resume: a stopped or finished source stays silent.
void AudioSource::UnPause() { Audio::SetPausedOf(this, false); }

bool AudioSource::isPlaying() const {
  const Voice* voice = Audio::FindVoice(m_voice);
  return voice != nullptr && !voice->paused;
}

float AudioSource::time() const {
  const Voice* voice = Audio::FindVoice(m_voice);
  return voice != nullptr ? voice->time : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  Voice* voice = Audio::FindVoice(m_voice);
  if (voice == nullptr) return;
  voice->time = std::clamp(seconds, 0.0f, m_clip.length());
  voice->seeked = true;
}

// With distances 1 and 500, a distance of 250.5 gives 0.5. If maxDistance is not above
// minDistance, one of the early returns catches the distance, so the division never sees a zero
// range.
float AudioSource::RollOff(float distance) const {
  if (!m_spatial || distance <= m_minDistance) return 1.0f;
  if (distance >= m_maxDistance) return 0.0f;
  return 1.0f - (distance - m_minDistance) / (m_maxDistance - m_minDistance);
}

void AudioSource::EndOwnVoice() {
  if (m_voice != 0) Audio::RemoveVoice(m_voice);
  m_voice = 0;
}

}  // namespace engine
