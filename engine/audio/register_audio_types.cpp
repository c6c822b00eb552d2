#include "engine/audio/register_audio_types.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
