#include "presentation/register_presentation_types.h"

#include "engine/core/reflect/type_registry.h"
#include "presentation/audio/ov_audio_source.h"
#include "presentation/audio/play_audio_clip_on_enable.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<OvAudioSource>("OvAudioSource");
  registry.AddComponent<PlayAudioClipOnEnable>("PlayAudioClipOnEnable");
}

}  // namespace game
