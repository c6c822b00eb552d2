#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/fsm/object_value.h"

namespace game {

/// The sound clip an object variable names by its asset path ("resources/Audio/Jump.ogg"); empty when
/// the variable holds no asset or the file does not load (the loader logs which).
engine::AudioClip ClipOf(const engine::fsm::ObjectValue& value);

}  // namespace game
