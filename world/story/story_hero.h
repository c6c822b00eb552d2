#pragma once

#include <string_view>

namespace engine::fsm {
class Action;
}

namespace game {

class Quib;
class QuibStats;
class QuibMovementController;

/// Warns "[<engine time>] <action> in state '<state>' of '<object>': there is no <what> to act on".
/// Scripts can run before the hero or the camera exist, or in scenes that have none, and must not fail
/// there: the action then takes its neutral way out.
void StoryWarnMissing(const engine::fsm::Action& action, std::string_view actionName, std::string_view what);

/// The hero a story action acts on, or null after the warning above (what: "hero").
Quib* StoryHero(const engine::fsm::Action& action, std::string_view actionName);
/// His stats, or null after the warning.
QuibStats* StoryHeroStats(const engine::fsm::Action& action, std::string_view actionName);
/// His movement controller, or null after the warning.
QuibMovementController* StoryHeroMovement(const engine::fsm::Action& action, std::string_view actionName);

}  // namespace game
