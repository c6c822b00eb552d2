/*
 * Connects the achievement manager to the platform's achievements service. Start activates the
 * platform and asks for a sign-in; a successful answer subscribes the listener, which then turns
 * the status it is handed into a whole percentage and reports it under the achievement's Android
 * id.
 */
#include "economy/achievements/c_mobile_requirements.h"

#include <cmath>
#include <string>

#include "economy/achievements/platform_achievements.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/ref.h"
#include "engine/core/time/time.h"

namespace game {

void CMobileRequirements::Start() {
  IPlatformAchievements& platform = IPlatformAchievements::Current();
  platform.Activate();
  // The answer comes in a later frame: a component destroyed meanwhile hears nothing.
  platform.AuthenticateLocalUser([self = engine::Ref<CMobileRequirements>(*this)](bool success) {
    if (CMobileRequirements* live = self.Get()) live->ProcessAuthentication(success);
  });
}

void CMobileRequirements::ProcessAuthentication(bool success) {
  if (!success) {
    engine::Log::Info("Failed to authenticate");
    return;
  }
  engine::Log::Info("Authenticated, subscribing to achievement manager");
  if (CAchievementMgr* manager = CAchievementMgr::instance())
    manager->Subscribe(*this, &CMobileRequirements::AchievementEventListener);
}

void CMobileRequirements::AchievementEventListener(const CAchievementMgr::CAchievementStatus* pStatus) {
  const CAchievement* achievement = pStatus != nullptr ? pStatus->m_Ref.Get() : nullptr;
  engine::Log::Info(std::to_string(engine::Time::frameCount()) +
                    " CMobileRequirements was notified about some achievement status " +
                    (achievement != nullptr ? achievement->m_AchievementId : std::string("null")));
  if (pStatus == nullptr) return;
  // Rounds down, so 0.999 gives 99 and not 100; the first branch also holds an overshoot such as
  // 1.25 at 100.
  const int percent = pStatus->value >= 1.0f ? 100 : int(std::floor(pStatus->value * 100.0f));
  engine::Log::Info("sending percentComplete: " + std::to_string(percent));
  // A status whose reference yields no achievement has no platform id to report under, so it ends
  // with the log lines above.
  if (achievement != nullptr) IPlatformAchievements::Current().ReportProgress(achievement->m_AndroidAchievementId, percent);
}

}  // namespace game
