#pragma once

#include "economy/achievements/c_achievement_mgr.h"
#include "engine/core/scene/component.h"

namespace game {

/// Signs the player in to the platform's achievements service at its first frame and, once signed in,
/// reports every achievement the manager completes, in percent. A refused sign-in is not tried again;
/// what completes before the sign-in is not reported in that run.
class CMobileRequirements final : public engine::Component {
public:
  void Start() override;

  void ProcessAuthentication(bool success);
  void AchievementEventListener(const CAchievementMgr::CAchievementStatus* pStatus);
};

}  // namespace game
