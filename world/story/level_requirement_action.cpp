/*
 * Turns the hero's level into a branch of the script; a missing hero takes the same path as too
 * low a level.
 */
#include "world/story/level_requirement_action.h"

#include "hero/quib_stats.h"
#include "world/story/story_hero.h"

namespace game {

void LevelRequirementAction::OnEnter() {
  QuibStats* stats = StoryHeroStats(*this, "LevelRequirementAction");
  if (stats == nullptr || stats->level() < m_minLevel.Get()) {
    SendEvent("fail");
    return;
  }
  Finish();
}

}  // namespace game
