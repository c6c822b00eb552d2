/*
 * Loads the clip an object variable's path names; an empty path skips the loader.
 */
#include "presentation/audio/clip_variable.h"

namespace game {

engine::AudioClip ClipOf(const engine::fsm::ObjectValue& value) {
  if (value.asset.empty()) return {};
  return engine::AudioClip::Load(value.asset);
}

}  // namespace game
