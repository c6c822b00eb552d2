#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "economy/achievements/c_achievement.h"
#include "economy/save/achievement_data.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"
#include "framework/services/service_ref.h"
#include "world/contracts/i_achievement_check.h"

namespace game {

class EnemyDiedEvent;
class InventoryEvent;
class InventoryService;
class QuibKilledEnemyEvent;

/// The persistent keeper of the achievements, on the boot scene's object "_AchievementMgr". The saved
/// progress (the current slot's AchievementData, read through the save service on every access) decides
/// the banners; the live status, counted since the manager started, decides the platform reports. The
/// rules award at the moments the game names: the boss rules on every enemy death, the item rules on every
/// inventory change, both rule sets after each save point inside a level (Process), the story data
/// through AchievementAction and CAchievementAward.
class CAchievementMgr final : public engine::Component, public IAchievementCheck {
public:
  static constexpr const char* OBJECT_NAME = "_AchievementMgr";
  static constexpr int ALL_VILLAGERS = 108;   // three in each of the 36 levels
  static constexpr int COLLECTED_PIXELS = 11240;

  /// The live progress of one achievement since the manager started.
  class CAchievementStatus {
  public:
    engine::AssetRef<CAchievement> m_Ref;
    float value = 0.0f;
    bool m_bCompleted = false;

    bool IsCompleted() const { return m_bCompleted; }
    /// Marks the status completed once the value reaches 1; answers whether it is.
    bool UpdateStatus() {
      if (value >= 1.0f) m_bCompleted = true;
      return m_bCompleted;
    }
  };
  /// The platform listeners; the status may be null.
  using PlatformAchievement = Delegate<const CAchievementStatus*>;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The manager on the object "_AchievementMgr", found on first use and kept; null without one.
  static CAchievementMgr* instance();

  /// Adds `achVal` to the saved progress of `key` and to its live status; the saved progress reaching 1
  /// queues the banner, the live status reaching 1 calls the platform listeners.
  void Award(std::string_view key, float achVal);
  /// The villager rules, then the item rules.
  void Process() override;
  template <class Target, class C>
  void Subscribe(Target& target, void (C::*method)(const CAchievementStatus*)) {
    ListenersDelegate.Add(target, method);
  }
  template <class Target, class C>
  void Unsubscribe(Target& target, void (C::*method)(const CAchievementStatus*)) {
    ListenersDelegate.Remove(target, method);
  }
  /// The live status of `key`, or null.
  const CAchievementStatus* Query(std::string_view key) const;
  /// The villagers found over `levelNames`, awarding `achID` when all three of every level are found; 0
  /// without a save service, its level records or the game data service.
  int GetVillagerFoundCount(const std::vector<std::string>& levelNames, std::string_view achID);
  void CheckBossKillAchievements(std::string_view enemyId);
  void AchievementTester();
  void ItemAchievementTester();
  engine::Routine AchievementTesterAsync();
  engine::Routine ItemAchievementTesterAsync();
  void Logger(std::string_view) {}

  /// The current slot's saved progress; null without a save service.
  AchievementData::Values* achievementValues();
  bool initialized() const { return m_initialized; }

  std::vector<engine::AssetRef<CAchievement>> m_Achievements;
  std::map<std::string, CAchievementStatus, std::less<>> m_AchievementStatus;
  PlatformAchievement ListenersDelegate{"CAchievementMgr listeners"};

private:
  void OnInventory(const InventoryEvent& e);
  void OnQuibKilledEnemy(const QuibKilledEnemyEvent& e);
  void OnEnemyDied(const EnemyDiedEvent& e);
  ISaveService* saveService();
  InventoryService* inventory();
  void QueueBanner(const CAchievement& achievement);

  ServiceRef<IInventoryService> m_Inventory;
  ServiceRef<ISaveService> m_SaveService;
  bool m_initialized = false;
  bool m_subscribed = false;
  std::vector<std::string> m_warnedNoBanner;   // ids already warned about, once each
};

}  // namespace game
