#pragma once

// The boot scene's economy with the inventory and the achievement manager over three achievements, a
// banner without an animator (so its queue only fills, recording every Award) and a platform listener.

#include <memory>
#include <string>
#include <vector>

#include "economy/achievements/achievement_ids.h"
#include "economy/achievements/achievements_award.h"
#include "economy/achievements/c_achievement.h"
#include "economy/achievements/c_achievement_mgr.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/save/achievement_data.h"
#include "engine/core/scene/scene_object.h"
#include "tests/economy/economy_fixture.h"

namespace game::test {

using Ids = std::vector<std::string>;
using Status = CAchievementMgr::CAchievementStatus;
namespace Ach = AchievementIds;

/// Records the id of every platform notification.
struct PlatformListener final : engine::Component {
  void Heard(const Status* status) {
    heard.push_back(status != nullptr && status->m_Ref ? status->m_Ref->m_AchievementId : "null");
  }
  Ids heard;
};

inline engine::AssetRef<CAchievement> Asset(const std::string& id, const std::string& title) {
  auto asset = std::make_shared<CAchievement>();
  asset->SetPath("assets/achievements/" + id + ".json");
  asset->m_AchievementId = id;
  asset->m_AndroidAchievementId = "platform." + id;
  asset->m_TitleText = title;
  asset->m_SpriteName = "trophy";
  return engine::AssetRef<CAchievement>(asset);
}

/// The boot scene's economy with the inventory and the manager over three achievements, a banner (without
/// an animator, so its queue only fills) and a platform listener.
class AchievementsTest : public EconomyTest {
protected:
  AchievementsTest() {
    engine::SceneObject& items = engine::SceneObject::Create("InventoryService");
    m_inventory = &items.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(items.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
  }

  void MakeManager(bool withBanner = true) {
    if (withBanner) m_banner = &engine::SceneObject::Create("Banner").AddComponent<AchievementsAward>();
    m_manager = &engine::SceneObject::Create(CAchievementMgr::OBJECT_NAME).AddComponent<CAchievementMgr>();
    m_manager->m_Achievements = {Asset(Ach::ITEM_PURCHASE, "Good Customer"), Asset(Ach::COMPLETE_GAME, "The End"),
                                 Asset(Ach::FOREST_BOSS, "Beetle Breaker")};
    m_listener = &engine::SceneObject::Create("Platform").AddComponent<PlatformListener>();
    Step();   // the first frame: statuses, subscriptions, the saved map seeded
    m_manager->Subscribe(*m_listener, &PlatformListener::Heard);
  }

  AchievementData::Values& Saved() { return m_save->GetSavedData<AchievementData>()->achievementValues; }
  float SavedOf(const std::string& id) {
    const float* v = Saved().Find(id);
    return v != nullptr ? *v : -1.0f;
  }
  /// The ids whose saved progress is complete, in the order first recorded.
  Ids Achieved() {
    Ids ids;
    for (const auto& [id, value] : Saved())
      if (value >= 1.0f) ids.push_back(id);
    return ids;
  }
  Ids Banners() const {
    Ids titles;
    for (const AchievementsAward::Achievement& a : m_banner->achievementList()) titles.push_back(a.titleText);
    return titles;
  }

  InventoryService* m_inventory = nullptr;
  AchievementsAward* m_banner = nullptr;
  CAchievementMgr* m_manager = nullptr;
  PlatformListener* m_listener = nullptr;
};

}  // namespace game::test
