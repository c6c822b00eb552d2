/*
 * Turns game events into achievement progress, which is kept twice: in the save data, which
 * decides on banners, and in a status map, which decides when ListenersDelegate is called. Events
 * and Process lead to checks that read the records, the inventory and the statistics and then call
 * Award. These checks may run any number of times, because Award adds nothing to what is complete.
 * Start builds the map and subscribes, Update adds missing saved entries once save data is there,
 * and OnDestroy takes the subscriptions back.
 */
#include "economy/achievements/c_achievement_mgr.h"

#include <array>
#include <utility>

#include "economy/achievements/achievement_ids.h"
#include "economy/achievements/achievements_award.h"
#include "economy/items/consumable.h"
#include "economy/items/inventory_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"
#include "world/level/level_data.h"

namespace game {

namespace {

/// The manager found by its object's name, kept per Engine.
struct AchievementMgrSlot {
  // instance() tests this reference on each call and searches the scenes again when it gives null.
  engine::Ref<CAchievementMgr> manager;
};

struct Zone {
  const char* achievementId;
  const char* name;
  int zoneNumber;
  int levels;
};
// 36 levels in all, which makes 108 villagers at three a level.
constexpr std::array<Zone, 5> ZONES{{{AchievementIds::FOREST_VILLAGERS, "Forest", 1, 8},
                                     {AchievementIds::SWAMP_VILLAGERS, "Swamp", 2, 8},
                                     {AchievementIds::CAVES_VILLAGERS, "Caves", 3, 8},
                                     {AchievementIds::LAVA_VILLAGERS, "Lava", 4, 8},
                                     {AchievementIds::CASTLE_VILLAGERS, "Castle", 5, 4}}};

// The names on the left are compared with the enemy ids of the kill events and must match them
// exactly, case included.
constexpr std::array<std::pair<const char*, const char*>, 5> BOSSES{{
    {"DragonBeetleBoss", AchievementIds::FOREST_BOSS},
    {"SwampBossPhase1", AchievementIds::SWAMP_BOSS},
    {"CaveBoss", AchievementIds::CAVES_BOSS},
    {"LavaBoss", AchievementIds::LAVA_BOSS},
    {"DarkQueenBoss", AchievementIds::CASTLE_BOSS},
}};

constexpr int VILLAGERS_PER_LEVEL = 3;

// Builds "Forest 1-1" to "Forest 1-8" and so on. The records and the running level are matched by
// these titles, so the format must stay equal to theirs.
std::vector<std::string> ZoneTitles(const Zone& zone) {
  std::vector<std::string> titles;
  for (int level = 1; level <= zone.levels; ++level)
    titles.push_back(std::string(zone.name) + " " + std::to_string(zone.zoneNumber) + "-" + std::to_string(level));
  return titles;
}

}  // namespace

void CAchievementMgr::Fields(engine::FieldSink& f) { f.Add("m_Achievements", m_Achievements); }

CAchievementMgr* CAchievementMgr::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  engine::Ref<CAchievementMgr>& slot = engine->Service<AchievementMgrSlot>().manager;
  if (CAchievementMgr* cached = slot.Get()) return cached;
  engine::SceneObject* object = engine->Scenes().FindObject(OBJECT_NAME);
  CAchievementMgr* found = object != nullptr ? object->GetComponent<CAchievementMgr>() : nullptr;
  // Only a find is stored, so a call made before the manager exists does not keep later calls from
  // finding it.
  if (found != nullptr) slot = engine::Ref<CAchievementMgr>(found);
  return found;
}

void CAchievementMgr::Awake() {
  // The boot scene marks the object persistent; a manager made elsewhere keeps its progress all the same.
  if (Object().GetTransform().Parent() == nullptr && !Object().IsPersistent()) Object().MarkPersistent();
  IAchievementCheck::Install(*this);
}

void CAchievementMgr::Start() {
  // One status per asset, in list order; a second asset with an id already taken is left out.
  std::map<std::string, std::string, std::less<>> firstFile;
  for (const engine::AssetRef<CAchievement>& asset : m_Achievements) {
    if (!asset) continue;
    const std::string& id = asset->m_AchievementId;
    // emplace does not overwrite: for a repeated id `added` is false and `it` points at the first
    // asset's path, which the message names.
    const auto [it, added] = firstFile.emplace(id, asset.Path());
    if (!added) {
      engine::Log::Error(asset->SourceName() + ": m_AchievementId: \"" + id + "\" is also the id of data/" +
                             it->second + "; the first is kept",
                         &Object());
      continue;
    }
    m_AchievementStatus[id] = CAchievementStatus{asset, 0.0f, false};
  }
  EventBus& bus = EventBus::instance();
  bus.AddListener<InventoryEvent>(*this, &CAchievementMgr::OnInventory);
  bus.AddListener<QuibKilledEnemyEvent>(*this, &CAchievementMgr::OnQuibKilledEnemy);
  bus.AddListener<EnemyDiedEvent>(*this, &CAchievementMgr::OnEnemyDied);
  // Lets OnDestroy skip the removal for a manager destroyed before its Start.
  m_subscribed = true;
}

void CAchievementMgr::Update() {
  if (m_initialized) return;
  AchievementData::Values* values = achievementValues();
  // m_initialized stays false here, so the step is tried again each frame until there is save
  // data.
  if (values == nullptr) return;
  // Adds only what is missing, so progress already saved is not set back to 0.
  for (const engine::AssetRef<CAchievement>& asset : m_Achievements)
    if (asset && !values->Contains(asset->m_AchievementId)) values->Set(asset->m_AchievementId, 0.0f);
  m_initialized = true;
}

void CAchievementMgr::OnDestroy() {
  IAchievementCheck::Uninstall(*this);
  if (!m_subscribed) return;
  // The bus outlives a manager that a test or a second boot destroys: it must not call into it.
  EventBus& bus = EventBus::instance();
  bus.RemoveListener<InventoryEvent>(*this, &CAchievementMgr::OnInventory);
  bus.RemoveListener<QuibKilledEnemyEvent>(*this, &CAchievementMgr::OnQuibKilledEnemy);
  bus.RemoveListener<EnemyDiedEvent>(*this, &CAchievementMgr::OnEnemyDied);
  m_subscribed = false;
}

ISaveService* CAchievementMgr::saveService() {
  // Looked up on first use and again for as long as it is not found, so the service may be
  // registered after this manager is made.
  if (!m_SaveService)
    if (ServiceLocator* locator = ServiceLocator::Get()) m_SaveService = locator->GetService<ISaveService>();
  return m_SaveService.Get();
}

InventoryService* CAchievementMgr::inventory() {
  if (!m_Inventory)
    if (ServiceLocator* locator = ServiceLocator::Get()) m_Inventory = locator->GetService<IInventoryService>();
  // The callers need the concrete class; any other implementation gives null, and the upgrade and
  // slot checks are then skipped.
  return dynamic_cast<InventoryService*>(m_Inventory.Get());
}

// The pointer leads into the save data itself, so writing through it changes the progress that
// gets saved. It is fetched anew for each use and not kept.
AchievementData::Values* CAchievementMgr::achievementValues() {
  ISaveService* save = saveService();
  AchievementData* data = save != nullptr ? save->GetSavedData<AchievementData>() : nullptr;
  return data != nullptr ? &data->achievementValues : nullptr;
}

// Adds progress and does not set it: two awards of 0.5 complete an achievement, one of 1.0 does so
// at once. The saved value and the status advance separately, so the saved one may be complete
// from an earlier run while the status still begins at 0.
void CAchievementMgr::Award(std::string_view key, float achVal) {
  if (AchievementData::Values* values = achievementValues()) {
    float* saved = values->Find(key);
    if (saved == nullptr) saved = &values->Set(key, 0.0f);
    // A completed value gets no further, so 1.0 is crossed once and repeated checks queue no
    // second banner.
    if (*saved < 1.0f) {
      *saved += achVal;
      if (*saved >= 1.0f) {
        engine::Log::Info("Achievement awarded: " + std::string(key));
        for (const engine::AssetRef<CAchievement>& asset : m_Achievements) {
          if (!asset || asset->m_AchievementId != key) continue;
          QueueBanner(*asset);
          // Finishing the game is written out at once; other awards only change the save data in
          // memory here. This stands inside the asset loop, so it needs an asset with that id.
          if (key == AchievementIds::COMPLETE_GAME) {
            if (ISaveService* save = saveService()) save->Save();
          }
        }
      }
    }
  }
  // Reached without save data too, so listeners can still hear of a completion then.
  const auto it = m_AchievementStatus.find(key);
  if (it == m_AchievementStatus.end() || it->second.IsCompleted()) return;
  CAchievementStatus& status = it->second;
  status.value += achVal;
  if (status.UpdateStatus()) ListenersDelegate.Invoke(&status);
}

void CAchievementMgr::QueueBanner(const CAchievement& achievement) {
  if (AchievementsAward* banner = AchievementsAward::Instance()) {
    banner->Award(achievement.m_TitleText, achievement.m_SpriteName);
    return;
  }
  const std::string& id = achievement.m_AchievementId;
  // The progress is stored before this method is called, so only the banner is lost. Each id is
  // warned about once.
  for (const std::string& warned : m_warnedNoBanner)
    if (warned == id) return;
  m_warnedNoBanner.push_back(id);
  engine::Log::Warning("CAchievementMgr: no achievement banner to show \"" + id + "\"", &Object());
}

void CAchievementMgr::Process() {
  StartRoutine(AchievementTesterAsync(), "AchievementTesterAsync");
  StartRoutine(ItemAchievementTesterAsync(), "ItemAchievementTesterAsync");
}

const CAchievementMgr::CAchievementStatus* CAchievementMgr::Query(std::string_view key) const {
  const auto it = m_AchievementStatus.find(key);
  return it != m_AchievementStatus.end() ? &it->second : nullptr;
}

void CAchievementMgr::OnInventory(const InventoryEvent&) {
  StartRoutine(ItemAchievementTesterAsync(), "ItemAchievementTesterAsync");
}

void CAchievementMgr::OnQuibKilledEnemy(const QuibKilledEnemyEvent& e) { CheckBossKillAchievements(e.enemyId()); }

void CAchievementMgr::OnEnemyDied(const EnemyDiedEvent& e) { CheckBossKillAchievements(e.enemyId()); }

// Both kill events come here. If one boss raises both, the second award finds the saved progress
// complete and leaves it.
void CAchievementMgr::CheckBossKillAchievements(std::string_view enemyId) {
  for (const auto& [boss, achievement] : BOSSES)
    if (enemyId == boss) Award(achievement, 1.0f);
}

// Returns the villagers found over the named levels and also awards achID when the sum reaches
// three per level. Seven full levels and two villagers in the eighth make 23 of 24, so no award
// yet.
int CAchievementMgr::GetVillagerFoundCount(const std::vector<std::string>& levelNames, std::string_view achID) {
  ISaveService* save = saveService();
  const SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
  ServiceLocator* locator = ServiceLocator::Get();
  // The service is only tested for, not used; without it the count is 0 and nothing is awarded.
  const bool gameData = locator != nullptr && locator->GetService<GameDataService>();
  if (records == nullptr || !gameData) return 0;
  // Without a running level every title counts from its saved record.
  LevelStatistics* statistics = LevelStatistics::instance();
  const LevelData* running = statistics != nullptr ? LevelStatistics::currentLevel() : nullptr;
  int sum = 0;
  for (const std::string& title : levelNames) {
    // The running level counts from the live statistics in place of its record, so villagers not
    // yet recorded count and none is counted twice.
    if (running != nullptr && running->title() == title) {
      const int found = statistics->foundVillagerQuantity();
      sum += found;
      if (found == VILLAGERS_PER_LEVEL) Award(AchievementIds::LEVEL_ALL_VILLAGERS, 1.0f);
    } else if (const LevelRecord* record = records->GetLevelRecord(title)) {
      sum += int(record->villagersFound.size());
    }
  }
  // levelNames must not be empty: 0 >= 0 would give the award at once.
  if (sum >= VILLAGERS_PER_LEVEL * int(levelNames.size())) Award(achID, 1.0f);
  return sum;
}

void CAchievementMgr::AchievementTester() {
  int total = 0;
  // Each call may award its own zone on the way; the total then serves the two awards that span
  // the zones.
  for (const Zone& zone : ZONES) total += GetVillagerFoundCount(ZoneTitles(zone), zone.achievementId);
  if (total >= ALL_VILLAGERS / 2) Award(AchievementIds::HALF_VILLAGERS, 1.0f);
  if (total >= ALL_VILLAGERS) Award(AchievementIds::ALL_VILLAGERS, 1.0f);
}

void CAchievementMgr::ItemAchievementTester() {
  if (InventoryService* items = inventory()) {
    // With nothing left to buy, this pass awards only the achievement for all upgrades, not the
    // one for a purchase.
    if (items->GetUnpurchasedUpgrades().empty()) Award(AchievementIds::UPGRADE_PURCHASE_ALL, 1.0f);
    else if (items->GetUpgrades().size() >= 2) Award(AchievementIds::UPGRADE_PURCHASE, 1.0f);
    if (items->availableConsumableSlots() <= 2) Award(AchievementIds::ITEM_PURCHASE, 1.0f);
  }
  // The first heart container also counts as an item purchase. The award for all of them needs the
  // first, second and third together.
  if (Consumable::HasBeenPurchased(Consumable::FirstHeartContainer)) {
    Award(AchievementIds::HEARTCON_PURCHASE, 1.0f);
    Award(AchievementIds::ITEM_PURCHASE, 1.0f);
    if (Consumable::HasBeenPurchased(Consumable::SecondHeartContainer) &&
        Consumable::HasBeenPurchased(Consumable::ThirdHeartContainer))
      Award(AchievementIds::HEARTCON_PURCHASE_ALL, 1.0f);
  }
  // Pixels are checked along with the items, so a total that is high enough is noticed at the next
  // inventory event or Process call.
  if (ISaveService* save = saveService())
    if (save->gameStats().pixelsCollected >= COLLECTED_PIXELS) Award(AchievementIds::COLLECTED_PIXELS, 1.0f);
}

engine::Routine CAchievementMgr::AchievementTesterAsync() {
  AchievementTester();
  // The co_await makes this function a coroutine, which its return type needs; the check above
  // runs in one go and is not spread over frames.
  co_await engine::NextFrame();
}

engine::Routine CAchievementMgr::ItemAchievementTesterAsync() {
  ItemAchievementTester();
  co_await engine::NextFrame();
}

}  // namespace game
