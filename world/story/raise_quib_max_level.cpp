/*
 * Compares before it writes: a highest level of 3 stays 3 when the script asks for 2.
 */
#include "world/story/raise_quib_max_level.h"

#include "hero/quib_stats.h"
#include "world/story/story_hero.h"

namespace game {

void RaiseQuibMaxLevel::OnEnter() {
  if (QuibStats* stats = StoryHeroStats(*this, "RaiseQuibMaxLevel")) {
    if (stats->maxLevel() < m_desiredLevel.Get()) stats->SetMaxLevel(m_desiredLevel.Get());
  }
  Finish();
}

}  // namespace game
