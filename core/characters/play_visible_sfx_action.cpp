/*
 * Plays a sound on entering a state, provided the character's animation is visible to the main
 * camera. Visibility is tested once, at entry, so a character that comes into view later stays
 * silent.
 */
#include "core/characters/play_visible_sfx_action.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/render/camera.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"

namespace game {

void PlayVisibleSfxAction::Fields(engine::FieldSink& f) {
  f.Add("m_description", m_description);
  f.Add("m_audioClip", m_audioClip);
}

void PlayVisibleSfxAction::OnEnter() {
  // An unset variable becomes an empty clip, which the test below rejects.
  const engine::AudioClip clip = m_audioClip.IsNone() ? engine::AudioClip() : ClipOf(m_audioClip.Get());
  if (clip) {
    Anim* anim = characterAnimation();
    engine::Camera* camera = engine::Camera::main().Get();
    if (anim != nullptr && camera != nullptr && anim->OnCamera(camera)) AudioManager::PlayOneShot(clip);
  }
  Finish();
}

}  // namespace game
