#pragma once

#include <string_view>

namespace engine::fsm {
class Action;
}

namespace game {

class QuibStats;

/// The stats of the hero a story action acts on, or null after the warning
/// "[<engine time>] <action> in state '<state>' of '<object>': there is no hero to act on". Scripts can
/// run before the hero exists or in scenes that have none, and must not fail there.
QuibStats* StoryHeroStats(const engine::fsm::Action& action, std::string_view actionName);

}  // namespace game
