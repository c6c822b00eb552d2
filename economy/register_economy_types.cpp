/*
 * Tells the type registry which economy classes exist, each under a name given as text. Most go in
 * as components, while the data asset and the action have calls of their own. Each name repeats
 * its class name, but nothing here ties the two together, so renaming a class leaves its string
 * behind until it is changed by hand. A new type needs its header included above and a call of the
 * right kind.
 */
#include "economy/register_economy_types.h"

#include "economy/stats/history_service.h"
#include "economy/achievements/achievement_action.h"
#include "economy/achievements/achievements_award.h"
#include "economy/achievements/achievements_control.h"
#include "economy/achievements/c_achievement.h"
#include "economy/achievements/c_achievement_award.h"
#include "economy/achievements/c_achievement_mgr.h"
#include "economy/achievements/c_mobile_requirements.h"
#include "economy/stats/history_service_registration.h"
#include "economy/effects/bit_force.h"
#include "economy/effects/fire_orbs.h"
#include "economy/effects/magnet_bracelet.h"
#include "economy/effects/sponge.h"
#include "economy/effects/treasure_detector.h"
#include "economy/effects/villager_detector.h"
#include "economy/items/icon_database.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/items/item_database.h"
#include "economy/items/item_database_registration.h"
#include "economy/items/loader_placement.h"
#include "economy/loot/collectable_loot.h"
#include "economy/loot/loot_manager.h"
#include "economy/loot/loot_probes.h"
#include "economy/loot/pixel_factory.h"
#include "economy/loot/pixel_loot.h"
#include "economy/loot/quib_detector.h"
#include "economy/purchases/stub_purchase_service.h"
#include "economy/save/save_service.h"
#include "economy/save/save_service_registration.h"
#include "economy/stats/game_stat_tracker.h"
#include "engine/core/reflect/named_operations.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<GameStatTracker>("GameStatTracker");
  registry.AddComponent<HistoryService>("HistoryService");
  // A service and the component that registers it are separate types, so each needs its own line;
  // the inventory, item database and save services are paired the same way.
  registry.AddComponent<HistoryServiceRegistration>("HistoryServiceRegistration");
  registry.AddComponent<IconDatabase>("IconDatabase");
  registry.AddComponent<InventoryService>("InventoryService");
  registry.AddComponent<InventoryServiceRegistration>("InventoryServiceRegistration");
  registry.AddComponent<ItemDatabase>("ItemDatabase");
  registry.AddComponent<ItemDatabaseRegistration>("ItemDatabaseRegistration");
  registry.AddComponent<LoaderPlacement>("LoaderPlacement");
  registry.AddComponent<CollectableLoot>("CollectableLoot");
  registry.AddComponent<LootManager>("LootManager");
  registry.AddComponent<PixelFactory>("PixelFactory");
  registry.AddComponent<PixelLoot>("PixelLoot");
  registry.AddComponent<QuibDetector>("QuibDetector");
  // No include above is named after these two types, so look for them in a header that declares
  // several.
  registry.AddComponent<DontFallThroughGround>("DontFallThroughGround");
  registry.AddComponent<DontGoThroughCeiling>("DontGoThroughCeiling");
  registry.AddComponent<MagnetBracelet>("MagnetBracelet");
  registry.AddComponent<Sponge>("Sponge");
  registry.AddComponent<TreasureDetector>("TreasureDetector");
  registry.AddComponent<VillagerDetector>("VillagerDetector");
  registry.AddComponent<BitForce>("BitForce");
  registry.AddComponent<FireOrbs>("FireOrbs");
  registry.AddComponent<SaveService>("SaveService");
  registry.AddComponent<SaveServiceRegistration>("SaveServiceRegistration");
  // Added with AddDataAsset, not AddComponent; the manager and award types that follow are
  // components.
  registry.AddDataAsset<CAchievement>("CAchievement");
  registry.AddComponent<CAchievementMgr>("CAchievementMgr");
  registry.AddComponent<CAchievementAward>("CAchievementAward");
  registry.AddComponent<AchievementsAward>("AchievementsAward");
  registry.AddAction<AchievementAction>("AchievementAction");
  registry.AddComponent<CMobileRequirements>("CMobileRequirements");
  registry.AddComponent<AchievementsControl>("AchievementsControl");
  // The operation's name is passed as text beside the member pointer, so renaming the method still
  // compiles once the pointer is updated, but the registered name stays as it was.
  engine::RegisterOperation<AchievementsControl>(registry, "SelectPage", &AchievementsControl::SelectPage);
  // Registered without any check of the build: the refusal in a release build happens in the
  // stub's Awake, not here.
  registry.AddComponent<StubPurchaseService>("StubPurchaseService");
  registry.AddComponent<PurchaseServiceRegistration>("PurchaseServiceRegistration");
}

}  // namespace game
