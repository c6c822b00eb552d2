#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/services/generic_mb_service_registration.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The game's music: one sound source on the service's object, a volume setting kept in the preference
/// store, a slewed volume change and a cross-fade between tracks. Rooms, story actions and the menus play
/// and stop music through it; callers reach it through the service locator.
class MusicService final : public engine::Component {
public:
  static constexpr const char* PREF_VOLUME = "musicPlayerPrefVolume";
  /// How fast the source follows a new volume setting, in volume per second.
  static constexpr float VOLUME_SLEW_PER_SECOND = 4.0f;
  /// Seconds the new track takes to come in after a cross-fade's switch.
  static constexpr float FADE_IN_DURATION = 1.0f;

  /// Makes sure the sound-effect manager exists, then takes the volume from the preference store.
  void Awake() override;
  /// Moves the source's volume toward the setting, unless a cross-fade runs.
  void Update() override;
  /// Pauses the music in the background; coming back plays it unless the game itself is paused.
  void OnAppPause(bool paused) override;

  float volume() const { return m_volume; }
  /// A different value is stored clamped to 0..1; the stored volume is written to the preference store
  /// on every call. The source follows gradually.
  void SetVolume(float volume);
  bool Enabled() const { return m_volume > 0.0f; }

  /// Nothing for an empty clip or one IsPlaying reports. Else sets looping and, with fade, cross-fades
  /// from what plays now; without, plays the clip at once. Either way a running cross-fade is stopped.
  void PlayMusic(const engine::AudioClip& clip, bool loops, bool fade);
  /// During a cross-fade, whether `clip` is the clip it will switch to; else whether it is the source's
  /// clip, sounding or not.
  bool IsPlaying(const engine::AudioClip& clip) const;
  /// Whether the music source is sounding.
  bool IsPlaying() const;
  /// The clip a running cross-fade switches to, else the source's clip.
  engine::AudioClip GetCurrentMusic() const;
  /// Stops the source only when it sounds `clip`.
  void StopMusic(const engine::AudioClip& clip);
  void Stop();
  /// true pauses the source, false plays it.
  void Pause(bool paused);
  void PauseMusic();
  void UnPauseMusic();

  bool fading() const { return m_fading; }
  /// The music source, added to the object when it has none.
  engine::AudioSource& source();

private:
  engine::Routine FadeOutFadeInMusic(engine::AudioClip nextMusic);
  void StopCrossFade();

  engine::AudioClip m_queuedMusic;                 // what a running cross-fade switches to
  engine::Ref<engine::AudioSource> m_playingMusic;
  float m_volume = 1.0f;                           // 0..1
  bool m_fading = false;
};

/// Offers the music service on its object to the service locator.
class MusicServiceRegistration final : public GenericMBServiceRegistration<MusicService> {};

}  // namespace game
