#pragma once

#include <string>

#include "economy/achievements/platform_achievements.h"
#include "framework/events/delegate.h"
#include "framework/services/auto_init_service.h"

namespace game {

class InventoryEvent;

/// A reporter of coin milestones to the platform's achievements service: 1000, 2000 and 5000 coins held,
/// the lowest newly crossed only, once signed in. Nothing registers or calls it; the three platform ids
/// belong to a store account, so they are empty until one is configured.
class PixelAchievementService final : public Trackable, public AutoInitService {
public:
  static constexpr int MILESTONES[3] = {1000, 2000, 5000};

  /// The current engine's reporter.
  static PixelAchievementService& instance();

  /// Listens to the inventory's changes.
  void InitService(ServiceLocator& serviceLocator) override;
  void Authenticate();
  void ConfirmAuthenticated(bool success);
  void ShowAchievementsUI();
  void ConfirmFriendsLoaded(bool success);
  void AchievementSubmissionResult(bool success);
  void OnCurrencyChange(const InventoryEvent& e);

  bool isLoggedIn() const { return m_isLoggedIn; }

  std::string m_thousandCoinsAchievementId;
  std::string m_twoThousandCoinsAchievementId;
  std::string m_fiveThousandCoinsAchievementId;

private:
  /// A platform callback that reaches this reporter only while it lives.
  IPlatformAchievements::Callback Later(void (PixelAchievementService::*method)(bool));

  bool m_isLoggedIn = false;
};

}  // namespace game
