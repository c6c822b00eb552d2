/*
 * Drives the low-health loop from two notifications, health changes and cinematics. Both work on
 * m_isSoundActive, which records that the warning is due, whether or not the source is playing at
 * the moment. Awake finds the health controller and the audio source, OnEnable subscribes to both
 * notifications, and Update silences a source that plays while no warning is due.
 */
#include "hero/health_sound.h"

#include "core/combat/health_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "hero/i_gameplay_scene_presenter.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

void HealthSound::Awake() {
  // The loop sits on a child of the hero, so his root's own audio source is free for the wall slide.
  m_health = engine::Ref<HealthController>(Object().GetComponentInParent<HealthController>(true));
  m_audio = engine::Ref<OvAudioSource>(GetComponent<OvAudioSource>());
  // A source that is already playing is silenced here; after that the loop waits for a health
  // change.
  if (OvAudioSource* audio = m_audio.Get()) audio->Stop();
  m_isSoundActive = false;
}

void HealthSound::OnEnable() {
  if (HealthController* health = m_health.Get()) health->HealthChangedEvent.Add(*this, &HealthSound::OnHealthChanged);
  IGameplayScenePresenter* presenter = engine::Engine::Current().Scenes().FindComponent<IGameplayScenePresenter>();
  m_presenter = engine::Ref<IGameplayScenePresenter>(presenter);
  if (presenter != nullptr) presenter->ShowingCinematic().Add(*this, &HealthSound::OnShowingCinematic);
}

void HealthSound::OnDisable() {
  if (HealthController* health = m_health.Get()) health->HealthChangedEvent.Remove(*this, &HealthSound::OnHealthChanged);
  // The presenter remembered by OnEnable is used instead of a new search, so the listener comes
  // off the same object it was added to.
  if (IGameplayScenePresenter* presenter = m_presenter.Get())
    presenter->ShowingCinematic().Remove(*this, &HealthSound::OnShowingCinematic);
  m_presenter.Reset();
}

void HealthSound::OnHealthChanged(float current, float max) {
  (void)max;
  OvAudioSource* audio = m_audio.Get();
  if (audio == nullptr) return;
  // Health 1 starts the loop, 1.5 stops it, and so does 0, so a dead hero has no warning.
  if (current > 0.0f && current <= LOW_HEALTH) {
    if (!audio->isPlaying()) {
      audio->SetLoop(true);
      audio->Play();
    }
    m_isSoundActive = true;
    return;
  }
  if (audio->isPlaying()) {
    audio->SetLoop(false);
    audio->Stop();
  }
  m_isSoundActive = false;
}

void HealthSound::Update() {
  OvAudioSource* audio = m_audio.Get();
  if (audio != nullptr && !m_isSoundActive && audio->isPlaying()) {
    audio->SetLoop(false);
    audio->Stop();
  }
}

void HealthSound::OnShowingCinematic(bool showing) {
  OvAudioSource* audio = m_audio.Get();
  // A health change during the cinematic that clears the flag also cancels the resume, because the
  // closing call then returns here.
  if (audio == nullptr || !m_isSoundActive) return;
  if (showing && audio->isPlaying()) {
    audio->Stop();   // stays marked active, to resume after the cinematic
  } else if (!showing && !audio->isPlaying()) {
    audio->SetLoop(true);
    audio->Play();
  }
}

}  // namespace game
