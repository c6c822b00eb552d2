#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"

namespace engine {

class FieldSink;

/// A sound on a scene object: one clip it plays, pauses and stops, plus any number of
/// one-shots layered on top. Play semantics are fixed here for every caller:
/// - Play() resumes a paused source where it paused, restarts a playing one at 0, and starts a
///   stopped or finished one at 0.
/// - UnPause() resumes only a paused source; on any other it does nothing.
/// - Stop() rewinds to 0 and ends the one-shots; the clip stays set.
/// - A source that reaches the end of a non-looping clip stops by itself and keeps its clip.
/// Volume, pitch, mute and loop changes are heard in the frame they are made.
class AudioSource final : public Component {
public:
  ~AudioSource() override;

  /// Authored as "clip", "volume", "pitch", "loop", "mute", "playOnAwake", "spatial",
  /// "minDistance", "maxDistance".
  void Fields(FieldSink& f);
  void Awake() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const AudioClip& clip() const { return m_clip; }
  /// A different clip stops what the source plays; the one-shots go on.
  void SetClip(AudioClip clip);
  float volume() const { return m_volume; }
  void SetVolume(float volume);                // clamped to 0..1
  float pitch() const { return m_pitch; }
  void SetPitch(float pitch);                  // clamped to 0.01..3, with a warning outside
  bool loop() const { return m_loop; }
  void SetLoop(bool loop) { m_loop = loop; }
  bool mute() const { return m_mute; }
  void SetMute(bool mute) { m_mute = mute; }
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
  bool spatial() const { return m_spatial; }
  void SetSpatial(bool spatial) { m_spatial = spatial; }
  float minDistance() const { return m_minDistance; }
  void SetMinDistance(float d) { m_minDistance = d < 0.0f ? 0.0f : d; }
  float maxDistance() const { return m_maxDistance; }
  void SetMaxDistance(float d) { m_maxDistance = d < 0.0f ? 0.0f : d; }

  void Play();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  /// Playing and not paused (the listener's pause does not count).
  bool isPlaying() const;
  /// Seconds into the clip; 0 while stopped.
  float time() const;
  /// Seeks while playing or paused (clamped into the clip); a stopped source stays at 0.
  void SetTime(float seconds);

  /// The gain of this source's voices at a distance from the listener: 1 when not spatial;
  /// else 1 within minDistance, falling linearly to 0 at maxDistance.
  float RollOff(float distance) const;

private:
  void EndOwnVoice();

  AudioClip m_clip;
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
  bool m_loop = false;
  bool m_mute = false;
  bool m_playOnAwake = true;
  bool m_spatial = false;
  float m_minDistance = 1.0f;        // world units
  float m_maxDistance = 500.0f;      // world units
  std::uint32_t m_voice = 0;         // id of the voice playing m_clip, 0 while stopped
};

}  // namespace engine
