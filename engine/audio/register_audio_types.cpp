/*
 * Registers the listener and source components under the string names by which the type registry
 * knows them.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect/type_registry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.AddComponent<AudioListener>("AudioListener");
  registry.AddComponent<AudioSource>("AudioSource");
}

}  // namespace engine
