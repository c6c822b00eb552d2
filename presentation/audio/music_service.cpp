/*
 * Plays one music track at a time through a single audio source and moves between tracks at once
 * or by a fade. m_volume is the target and the source's own volume follows it: Update closes the
 * gap, except while m_fading is set, when the FadeOutFadeInMusic routine drives the source.
 * PlayMusic cancels a running fade before starting anything. m_queuedMusic holds the incoming clip
 * until the switch, and IsPlaying(clip) and GetCurrentMusic answer with it meanwhile.
 */
#include "presentation/audio/music_service.h"

#include <algorithm>
#include <cmath>

#include "core/base/i_gameplay_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {
engine::Preferences* Prefs() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<engine::Preferences>() : nullptr;
}
}  // namespace

void MusicService::Awake() {
  AudioManager::Init();
  source();
  const engine::Preferences* prefs = Prefs();
  SetVolume(prefs != nullptr ? prefs->GetFloat(PREF_VOLUME, 1.0f) : 1.0f);
}

engine::AudioSource& MusicService::source() {
  if (engine::AudioSource* s = m_playingMusic.Get()) return *s;
  engine::AudioSource* found = GetComponent<engine::AudioSource>();
  if (found == nullptr) {
    found = &Object().AddComponent<engine::AudioSource>();
    found->SetPlayOnAwake(false);
  }
  m_playingMusic = engine::Ref<engine::AudioSource>(found);
  return *found;
}

void MusicService::SetVolume(float volume) {
  // std::clamp would let NaN through, and Update could then never reach its target. 1.4 is stored
  // as 1, -0.2 as 0.
  if (volume != m_volume && !std::isnan(volume)) m_volume = std::clamp(volume, 0.0f, 1.0f);
  if (engine::Preferences* prefs = Prefs()) prefs->SetFloat(PREF_VOLUME, m_volume);
}

void MusicService::Update() {
  if (m_fading) return;
  engine::AudioSource& s = source();
  const float current = s.volume();
  if (current == m_volume) return;
  const float step = VOLUME_SLEW_PER_SECOND * engine::Time::deltaTime();
  // Landing exactly on the target ends the slew without overshoot: with a step of 0.1, 0.75
  // heading for 0.8 becomes 0.8.
  if (std::abs(m_volume - current) <= step) s.SetVolume(m_volume);
  else s.SetVolume(current < m_volume ? current + step : current - step);
}

void MusicService::StopCrossFade() {
  StopAllRoutines();
  m_queuedMusic = {};
  // A stopped routine never reaches its own reset, and a flag left set would keep Update from
  // moving the volume.
  m_fading = false;
}

void MusicService::PlayMusic(const engine::AudioClip& clip, bool loops, bool fade) {
  if (!clip || IsPlaying(clip)) return;
  // Whatever plays next, an older cross-fade must not switch to its own track later.
  StopCrossFade();
  engine::AudioSource& s = source();
  s.SetLoop(loops);
  if (fade) {
    // The fade needs an active, enabled component to run on; otherwise the track switches at once.
    if (IsActiveAndEnabled()) {
      StartRoutine(FadeOutFadeInMusic(clip), "FadeOutFadeInMusic");
      return;
    }
  }
  s.SetClip(clip);
  s.Play();
}

engine::Routine MusicService::FadeOutFadeInMusic(engine::AudioClip nextMusic) {
  m_queuedMusic = nextMusic;
  const float adjustedVolume = m_volume;
  // The speed equals the volume, so a fade-out starting at the target takes about one second at
  // any level: 0.6 falls by 0.6 per second.
  const float fadeOutSpeed = m_volume;
  m_fading = true;

  if (fadeOutSpeed <= 0.0f) {
    // At volume 0 the fade-out would never move: go silent and switch at once.
    source().SetVolume(0.0f);
  }
  while (source().volume() != 0.0f) {
    engine::AudioSource& s = source();
    // The clamp to 0 gives the loop's exact comparison a value it can meet.
    s.SetVolume(std::max(0.0f, s.volume() - fadeOutSpeed * engine::Time::deltaTime()));
    co_await engine::EndOfFrame();
  }

  engine::AudioSource& s = source();
  s.SetClip(nextMusic);
  s.Play();
  m_queuedMusic = {};
  const float fadeInSpeed = adjustedVolume / FADE_IN_DURATION;

  // A volume set during the fade is not in adjustedVolume; Update moves to it once m_fading
  // clears.
  while (source().volume() != adjustedVolume) {
    engine::AudioSource& in = source();
    in.SetVolume(std::min(adjustedVolume, in.volume() + fadeInSpeed * engine::Time::deltaTime()));
    co_await engine::EndOfFrame();
  }
  m_fading = false;
}

bool MusicService::IsPlaying(const engine::AudioClip& clip) const {
  if (m_queuedMusic) return clip == m_queuedMusic;
  const engine::AudioSource* s = m_playingMusic.Get();
  return s != nullptr && clip == s->clip();
}

bool MusicService::IsPlaying() const {
  const engine::AudioSource* s = m_playingMusic.Get();
  return s != nullptr && s->isPlaying();
}

engine::AudioClip MusicService::GetCurrentMusic() const {
  if (m_queuedMusic) return m_queuedMusic;
  const engine::AudioSource* s = m_playingMusic.Get();
  return s != nullptr ? s->clip() : engine::AudioClip();
}

void MusicService::StopMusic(const engine::AudioClip& clip) {
  engine::AudioSource* s = m_playingMusic.Get();
  if (s != nullptr && s->clip() == clip && s->isPlaying()) s->Stop();
}

void MusicService::Stop() {
  if (engine::AudioSource* s = m_playingMusic.Get()) s->Stop();
}

void MusicService::Pause(bool paused) {
  if (paused) PauseMusic();
  else UnPauseMusic();
}

void MusicService::PauseMusic() {
  if (engine::AudioSource* s = m_playingMusic.Get()) s->Pause();
}

void MusicService::UnPauseMusic() {
  if (engine::AudioSource* s = m_playingMusic.Get()) s->Play();
}

void MusicService::OnAppPause(bool paused) {
  if (paused) {
    PauseMusic();
    return;
  }
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  // Returning to the app must not restart music while the game itself is paused.
  if (const IGameplayManager* m = manager.Get(); m != nullptr && m->pauseData().paused()) return;
  UnPauseMusic();
}

}  // namespace game
