/*
 * Counts a wait down by game delta time and finishes at zero, so an unset wait ends on the first
 * update.
 */
#include "hero/actions/quib_detect_villager_action.h"

#include "core/base/game_time.h"

namespace game {

void QuibDetectVillagerAction::OnEnter() { m_currentWaitTime = m_waitTime.IsNone() ? 0.0f : m_waitTime.Get(); }

void QuibDetectVillagerAction::DoUpdate() {
  m_currentWaitTime -= GameTime::deltaTime();
  if (m_currentWaitTime <= 0.0f) Finish();
}

}  // namespace game
