#pragma once

#include <string>
#include <vector>

#include "engine/fsm/value.h"

namespace game {

class NpcAction;

/// Mirrors the art by negating the animation controller's own x scale. The controller redraws its facing
/// from `facingRight` every frame, so the flag follows the side the art now shows.
void ArtFlip(NpcAction& action);

/// Plays one of `clips`, picked with the engine's random source, and returns its length; 0 (and
/// nothing played) for an empty or unset list or without art.
float PlayRandomClip(NpcAction& action, const engine::fsm::FsmArray<std::string>& clips);

}  // namespace game
