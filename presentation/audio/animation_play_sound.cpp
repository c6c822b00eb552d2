/*
 * Sends the component's authored clip to the shared one-shot player on its default channel,
 * ignoring whether it played.
 */
#include "presentation/audio/animation_play_sound.h"

#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void AnimationPlaySound::Fields(engine::FieldSink& f) { f.Add("clipToPlay", clipToPlay); }

void AnimationPlaySound::PlaySound() { AudioManager::PlayOneShot(clipToPlay); }

}  // namespace game
