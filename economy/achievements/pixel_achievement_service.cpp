/*
 * Watches the inventory for coin counts that cross a milestone and reports them to the platform,
 * and handles the sign-in, the achievements screen and the friends list. InitService puts the
 * listener on the event bus; a report also needs m_isLoggedIn, which the sign-in answers set.
 * Authenticate leads through ConfirmAuthenticated to the screen and then to the friends, while
 * ShowAchievementsUI signs in by itself when needed.
 */
#include "economy/achievements/pixel_achievement_service.h"

#include <memory>

#include "core/base/item_ids.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace game {

PixelAchievementService& PixelAchievementService::instance() {
  return engine::Engine::Current().Service<PixelAchievementService>();
}

void PixelAchievementService::InitService(ServiceLocator&) {
  EventBus::instance().AddListener<InventoryEvent>(*this, &PixelAchievementService::OnCurrencyChange);
}

// The captured pointer does not keep the reporter alive, so the token has to be tested before
// `this` is used; once it has expired the answer is dropped.
IPlatformAchievements::Callback PixelAchievementService::Later(void (PixelAchievementService::*method)(bool)) {
  return [this, life = LifeToken(), method](bool success) {
    if (!life.expired()) (this->*method)(success);
  };
}

void PixelAchievementService::Authenticate() {
  engine::Log::Info("PixelAchievementService::Authenticate() - authenticating");
  IPlatformAchievements::Current().AuthenticateLocalUser(Later(&PixelAchievementService::ConfirmAuthenticated));
}

void PixelAchievementService::ConfirmAuthenticated(bool success) {
  // Set before the call to ShowAchievementsUI below, which would otherwise take its signed-out
  // branch and ask for a second sign-in.
  m_isLoggedIn = success;
  if (!success) {
    engine::Log::Info("Authentication failed");
    return;
  }
  engine::Log::Info("Authentication successful");
  ShowAchievementsUI();
  IPlatformAchievements& platform = IPlatformAchievements::Current();
  const engine::platform::LocalUser user = platform.localUser();
  engine::Log::Info("Username: " + user.name + "\nUser ID: " + user.id +
                    "\nIsUnderage: " + (user.underage ? "True" : "False"));
  platform.LoadFriends(Later(&PixelAchievementService::ConfirmFriendsLoaded));
}

void PixelAchievementService::ShowAchievementsUI() {
  IPlatformAchievements& platform = IPlatformAchievements::Current();
  if (m_isLoggedIn) {
    engine::Log::Info("PixelAchievementService::ShowAchievementsUI");
    platform.ShowAchievementsUI();
    return;
  }
  // Signed out, the screen waits for the sign-in's answer, and a refusal ends the attempt without
  // a retry. This path does not go on to load the friends.
  platform.AuthenticateLocalUser([this, life = LifeToken()](bool success) {
    if (life.expired()) return;
    if (!success) {
      engine::Log::Info("Authentication failed");
      return;
    }
    engine::Log::Info("Authentication successful");
    // Signed in now: without this the screen would ask for a sign-in again, for ever.
    m_isLoggedIn = true;
    ShowAchievementsUI();
  });
}

void PixelAchievementService::ConfirmFriendsLoaded(bool) {
  engine::Log::Info("PixelAchievementService::ConfirmFriendsLoaded() - Friends loaded!");
  const std::vector<std::string> friends = IPlatformAchievements::Current().friends();
  if (friends.empty()) return;
  engine::Log::Info("PixelAchievementService::ConfirmFriendsLoaded()," + std::to_string(friends.size()) +
                    " Friends were found!");
  for (const std::string& name : friends) engine::Log::Info("PixelAchievementService::ConfirmFriendsLoaded() found: " + name);
}

void PixelAchievementService::AchievementSubmissionResult(bool success) {
  engine::Log::Info(success ? "ReportProgress successful" : "ReportProgress failed");
}

void PixelAchievementService::OnCurrencyChange(const InventoryEvent& e) {
  if (e.itemId() != ItemIds::COIN) return;
  const std::string* ids[3] = {&m_thousandCoinsAchievementId, &m_twoThousandCoinsAchievementId,
                               &m_fiveThousandCoinsAchievementId};
  // The milestones rise, so a jump from 900 to 2500 stops at 1000, and 2000 is not reported for
  // that event.
  for (int k = 0; k < 3; ++k) {
    const int milestone = MILESTONES[k];
    // A crossing needs the old count below the milestone and the new one at or above it: 990 to
    // 1005 counts for 1000, 1005 to 1010 does not. Dropping below and climbing back counts again.
    if (e.newQuantity() < milestone || e.oldQuantity() >= milestone) continue;
    engine::Log::Info("PixelAchievementService:: OnCurrencyChange; " + std::to_string(milestone) + " coins collected");
    engine::Log::Info("PixelAchievementService:: OnCurrencyChange; achievmentID: " + *ids[k]);
    // A milestone crossed while signed out is logged but not kept for a later report.
    if (m_isLoggedIn)
      IPlatformAchievements::Current().ReportProgress(*ids[k], 100.0, Later(&PixelAchievementService::AchievementSubmissionResult));
    return;   // the lowest milestone crossed only
  }
}

}  // namespace game
