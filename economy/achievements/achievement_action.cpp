/*
 * Passes the id and the progress to the achievement manager on entry and finishes in the same
 * call, with or without a manager, so a missing one does not hold up the story.
 */
#include "economy/achievements/achievement_action.h"

#include "economy/achievements/c_achievement_mgr.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void AchievementAction::Fields(engine::FieldSink& f) {
  f.Add("m_achievementId", m_achievementId);
  f.Add("m_progress", m_progress);
}

void AchievementAction::OnEnter() {
  if (CAchievementMgr* manager = CAchievementMgr::instance()) {
    // Unset values still reach Award, as an empty id and as zero progress.
    const std::string id = m_achievementId.IsNone() ? std::string() : m_achievementId.Get();
    manager->Award(id, m_progress.IsNone() ? 0.0f : m_progress.Get());
  } else {
    engine::Log::Warning("AchievementAction: no achievement manager; nothing awarded");
  }
  Finish();
}

}  // namespace game
