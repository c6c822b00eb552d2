/*
 * Finds the hero, or a part of him, for a script action and logs a warning when the lookup comes
 * back empty. Each lookup starts from the current hero instance and keeps nothing between calls,
 * so a caller has to test the result for null every time.
 */
#include "world/story/story_hero.h"

#include <string>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/fsm/action.h"
#include "hero/quib.h"

namespace game {

void StoryWarnMissing(const engine::fsm::Action& action, std::string_view actionName, std::string_view what) {
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] " + std::string(actionName) +
                       " in state '" + action.StateName() + "' of '" + action.Owner().Name() +
                       "': there is no " + std::string(what) + " to act on");
}

Quib* StoryHero(const engine::fsm::Action& action, std::string_view actionName) {
  if (Quib* quib = Quib::instance()) return quib;
  StoryWarnMissing(action, actionName, "hero");
  return nullptr;
}

// The hero or his stats may be missing, and both cases fall through to the same warning, which
// names the hero even when only the stats are absent.
QuibStats* StoryHeroStats(const engine::fsm::Action& action, std::string_view actionName) {
  if (Quib* quib = Quib::instance()) {
    if (QuibStats* stats = quib->stats()) return stats;
  }
  StoryWarnMissing(action, actionName, "hero");
  return nullptr;
}

QuibMovementController* StoryHeroMovement(const engine::fsm::Action& action, std::string_view actionName) {
  if (Quib* quib = Quib::instance()) {
    if (QuibMovementController* movement = quib->quibMovementController()) return movement;
  }
  StoryWarnMissing(action, actionName, "hero");
  return nullptr;
}

}  // namespace game
