#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class PauseEvent;

/// The game's wrapper of a looping or positional sound on a scene object: it follows the master volume
/// and stops on a pause that freezes the hero, starting again from the top when the game goes on.
class OvAudioSource final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The add-time defaults of a positional sound: heard fully within 3 units, fading linearly to 20.
  void Reset();

  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const;
  bool loop() const;
  void SetLoop(bool loop);
  engine::AudioClip clip() const;
  void SetClip(engine::AudioClip clip);

  bool disableOnGamePause = true;
  float originalVolume = 1.0f;   // the source's volume when this woke

private:
  void OnPauseEvent(const PauseEvent& e);
  void OnVolumeChanged(float volume);

  engine::Ref<engine::AudioSource> m_source;
  bool m_isAudioActive = false;   // stopped by a pause
  bool m_listening = false;
  bool m_volumeSubscribed = false;
};

}  // namespace game
