#pragma once

#include <string>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/fsm/value.h"

namespace game {

class Anim;
class NpcAction;

/// The enemy's clip player when `clips` names at least one clip and the enemy has art to play it on;
/// otherwise null after a line naming the place (an empty list warns at `field`; missing art logs at
/// `missingArt`), and the caller finishes.
Anim* AnimationForClips(NpcAction& action, const engine::fsm::FsmArray<std::string>& clips, const char* field,
                        engine::LogLevel missingArt);

/// One of `clips`, picked with the game's random source. The list must not be empty: a pick from an empty
/// list would read outside it.
const std::string& PickClip(const std::vector<std::string>& clips);

}  // namespace game
