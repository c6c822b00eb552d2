/*
 * Starts or stops an object's OvAudioSource from a state machine. Both actions find their target
 * through AudioSourceOf and finish at once, even when there is none.
 */
#include "presentation/audio/play_ov_audio_source_action.h"

#include "engine/core/scene/scene_object.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

OvAudioSource* AudioSourceOf(const engine::fsm::FsmObject& value) {
  if (value.IsNone()) return nullptr;
  engine::SceneObject* object = value.Get().object.Get();
  return object != nullptr ? object->GetComponent<OvAudioSource>() : nullptr;
}

void PlayOvAudioSourceAction::OnEnter() {
  if (OvAudioSource* source = AudioSourceOf(audioSource)) {
    // Looping is set before playing, so the sound starts under the right setting.
    source->SetLoop(loop);
    source->Play();
  }
  Finish();
}

void StopOvAudioSourceAction::OnEnter() {
  if (OvAudioSource* source = AudioSourceOf(audioSource)) {
    source->SetLoop(false);
    source->Stop();
  }
  Finish();
}

}  // namespace game
