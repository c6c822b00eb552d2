/*
 * Adds a full 1.0 to its achievement once, in Start; saved progress that is already complete is
 * not raised again. Without a manager the award is dropped with a warning and not tried later.
 */
#include "economy/achievements/c_achievement_award.h"

#include "economy/achievements/c_achievement_mgr.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void CAchievementAward::Fields(engine::FieldSink& f) { f.Add("m_AchievementId", m_AchievementId); }

void CAchievementAward::Start() {
  if (CAchievementMgr* manager = CAchievementMgr::instance()) manager->Award(m_AchievementId, 1.0f);
  else engine::Log::Warning("CAchievementAward: no achievement manager; \"" + m_AchievementId + "\" not awarded", &Object());
}

}  // namespace game
