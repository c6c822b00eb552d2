/*
 * Tracks what the hero gains in the running level and takes it back on a death or a quit to the
 * map. Bus events change currentData; Init fills it from the save and the inventory and copies it
 * to the other two snapshots, a checkpoint copies it to lastCheckpointData, and a death or a quit
 * copies one of those back. Coins and saved key flags also live in the services, so restoring a
 * snapshot does not by itself restore them there. The activated checkpoints are kept outside the
 * snapshots, so a death does not touch them.
 */
#include "world/progress/level_statistics.h"

#include <algorithm>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "core/controllers/base_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_stats.h"
#include "world/game_data_service.h"
#include "world/level/level_data.h"
#include "world/level/level_database.h"
#include "world/progress/key_action_data.h"
#include "world/progress/saved_level_records.h"

namespace game {

namespace {

/// The running level's statistics, one per engine.
struct LevelStatisticsSlot {
  engine::Ref<LevelStatistics> statistics;
};

bool Contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

ISaveService* SaveService() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
}

std::string FrameText() { return std::to_string(engine::Time::frameCount()); }

}  // namespace

// Gives null without a current engine and also while no statistics object is registered, so
// callers must test the result.
LevelStatistics* LevelStatistics::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<LevelStatisticsSlot>().statistics.Get() : nullptr;
}

void LevelStatistics::Awake() {
  LevelStatisticsSlot& slot = engine::Engine::Current().Service<LevelStatisticsSlot>();
  // The newer instance wins: the older one's object is destroyed and the slot is then set to this
  // one. Setting the slot after the Destroy call keeps the result the same whether the old object
  // ends at once or later.
  if (LevelStatistics* other = slot.statistics.Get(); other != nullptr && other != this) {
    engine::Log::Error("LevelStatistics instance already exists!", &Object());
    engine::Destroy(other->Object());
  }
  slot.statistics = engine::Ref<LevelStatistics>(this);
  levelStartData = CheckpointData();
  currentData = CheckpointData();
  m_checkpointsActivated.clear();
}

void LevelStatistics::OnDestroy() {
  LevelStatisticsSlot& slot = engine::Engine::Current().Service<LevelStatisticsSlot>();
  // Cleared only while the slot still names this object; a replaced instance that ends after its
  // successor's Awake must leave the successor registered.
  if (slot.statistics.Get() == this) slot.statistics.Reset();
}

void LevelStatistics::OnEnable() {
  EventBus& bus = EventBus::instance();
  bus.AddListener<VillagerFoundEvent>(*this, &LevelStatistics::OnVillagerFound);
  bus.AddListener<ChestOpenedEvent>(*this, &LevelStatistics::OnChestOpened);
  bus.AddListener<CheckpointReachedEvent>(*this, &LevelStatistics::OnCheckpointReached);
  bus.AddListener<QuibDeathEvent>(*this, &LevelStatistics::OnQuibDeath);
  bus.AddListener<QuitToMapEvent>(*this, &LevelStatistics::OnQuitToMap);
  bus.AddListener<LevelEndReachedEvent>(*this, &LevelStatistics::OnLevelEndReached);
}

// Removes the same event and method pairs that OnEnable adds, so a new listener needs a line in
// both.
void LevelStatistics::OnDisable() {
  EventBus& bus = EventBus::instance();
  bus.RemoveListener<VillagerFoundEvent>(*this, &LevelStatistics::OnVillagerFound);
  bus.RemoveListener<ChestOpenedEvent>(*this, &LevelStatistics::OnChestOpened);
  bus.RemoveListener<CheckpointReachedEvent>(*this, &LevelStatistics::OnCheckpointReached);
  bus.RemoveListener<QuibDeathEvent>(*this, &LevelStatistics::OnQuibDeath);
  bus.RemoveListener<QuitToMapEvent>(*this, &LevelStatistics::OnQuitToMap);
  bus.RemoveListener<LevelEndReachedEvent>(*this, &LevelStatistics::OnLevelEndReached);
}

// Tries again each frame until the locator exists; after that Init returns at its first test.
void LevelStatistics::Update() { Init(); }

// Without a locator it returns before either flag is set, so the next call tries again. Past that
// point it runs to the end even when the save or the inventory is missing, and what they would
// have supplied stays zero or empty.
void LevelStatistics::Init() {
  if (m_initialized || m_initializing) return;
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return;
  // AddVillagerFound below raises RescuedVillagersChanged, and a listener that asks a query comes
  // back into Init. This flag makes the inner call return at once, so the query is answered from
  // the data filled so far instead of starting the loop again.
  m_initializing = true;
  m_saveService = locator->GetService<ISaveService>();
  ISaveService* save = m_saveService.Get();
  if (save != nullptr) {
    // Villagers rescued on earlier visits count as found from the start.
    const SavedLevelRecords* records = save->GetSavedData<SavedLevelRecords>();
    const LevelData* level = currentLevel();
    if (records != nullptr && level != nullptr && !level->title().empty()) {
      if (const LevelRecord* record = records->GetLevelRecord(level->title())) {
        // A copy, because each AddVillagerFound calls out to listeners, and one that stores a
        // level record could change the list during the loop.
        const std::vector<std::string> villagers = record->villagersFound;
        for (const std::string& villager : villagers) AddVillagerFound(villager);
      }
    }
    const KeyActionData* keys = savedKeys();
    currentData.saveServiceKeyActionKeys = keys != nullptr ? keys->savedKeys() : std::vector<std::string>();
  }
  isCheckpointReached = false;
  const IInventoryService* items = inventory();
  currentData.coins = items != nullptr ? items->GetQuantity(ItemIds::COIN) : 0;
  if (save != nullptr) {
    currentData.quibLevel = save->quibData().level;
    currentData.maxLevel = save->quibData().maxLevel;
  }
  // Copied only after the villagers, flags, coins and form are in, so the three snapshots start
  // out equal. With 20 coins held here, a quit later returns the inventory to 20.
  levelStartData = currentData;
  lastCheckpointData = levelStartData;
  m_initializing = false;
  m_initialized = true;
}

// Asks the flag and not the snapshot: Init fills lastCheckpointData with the level start, so its
// contents alone do not tell whether a checkpoint was reached.
std::optional<QuibCheckpointSnapshot> LevelStatistics::lastCheckpoint() const {
  if (!isCheckpointReached) return std::nullopt;
  return QuibCheckpointSnapshot{lastCheckpointData.quibPosition, lastCheckpointData.quibLevel,
                                lastCheckpointData.maxLevel};
}

// --- events ---

void LevelStatistics::OnCheckpointReached(const CheckpointReachedEvent& e) {
  // Has to run before the flag is set, since Init clears isCheckpointReached and overwrites
  // lastCheckpointData.
  Init();
  isCheckpointReached = true;
  if (Quib* quib = e.quib().Get()) {
    if (QuibStats* stats = quib->stats()) {
      currentData.quibLevel = stats->level();
      currentData.maxLevel = stats->maxLevel();
    }
    const QuibMovementController* movement = quib->quibMovementController();
    if (const BaseController* controller = movement != nullptr ? movement->controller() : nullptr) {
      currentData.quibPosition = controller->position();
    } else {
      // Without a movement controller the transform's position is used, with z dropped.
      const engine::Vec3 p = quib->GetTransform().Position();
      currentData.quibPosition = {p.x, p.y};
    }
  }
  if (const IInventoryService* items = e.inventory().Get()) currentData.coins = items->GetQuantity(ItemIds::COIN);
  if (const KeyActionData* keys = savedKeys()) currentData.saveServiceKeyActionKeys = keys->savedKeys();
  // Copied after the updates above, so the snapshot holds the state at this touch. Whatever the
  // event could not supply, such as the form when it carries no hero, keeps its earlier value.
  lastCheckpointData = currentData;
  AddCheckpointActivated(e.checkpointId());
}

void LevelStatistics::OnQuibDeath(const QuibDeathEvent& /*e*/) {
  Init();
  // Before the first checkpoint a death changes nothing here, coins included.
  if (!isCheckpointReached) return;
  // What the hero gained since the checkpoint and keeps through a death.
  lastCheckpointData.villagers = currentData.villagers;
  lastCheckpointData.levelKeyActionKeys = currentData.levelKeyActionKeys;
  // Everything not carried over above goes back: a chest opened since the checkpoint counts as
  // unopened again, and form and position return to the checkpoint's.
  currentData = lastCheckpointData;
  RollBackCoins(lastCheckpointData.coins);
  DispatchRescuedVillagersChanged(int(currentData.villagers.size()));
}

void LevelStatistics::OnQuitToMap(const QuitToMapEvent& /*e*/) {
  Init();
  engine::Log::Info(FrameText() + " LevelStatistics received notice that we are QuittingToMap.");
  const LevelData* level = currentLevel();
  // A level that cannot be looked up does not count as the town, so its visit is rolled back.
  if (level != nullptr && level->isTown()) return;   // the town is left with its progress
  engine::Log::Info(FrameText() + " Setting max level to " + std::to_string(levelStartData.maxLevel) +
                    " and level to " + std::to_string(levelStartData.quibLevel));
  ISaveService* save = m_saveService.Get();
  if (Quib* quib = Quib::instance()) {
    if (QuibStats* stats = quib->stats()) stats->SetMaxLevel(levelStartData.maxLevel);
  }
  // The highest form goes back through the hero's stats, while the current form is written
  // straight into the save's data, which also works when no hero exists.
  if (save != nullptr) save->quibData().level = levelStartData.quibLevel;
  currentData = levelStartData;
  RollBackCoins(levelStartData.coins);
  // The flags set during the visit are in the profile's live list, which the snapshot copy above
  // does not touch.
  if (KeyActionData* keys = savedKeys()) keys->SetSavedKeys(levelStartData.saveServiceKeyActionKeys);
  // The reload replaces every record by the slot's own, so the visit's unsaved progress goes entirely.
  if (save != nullptr) save->Load();
}

void LevelStatistics::OnLevelEndReached(const LevelEndReachedEvent& /*e*/) {
  Init();
  // Nothing in this class sets it back to false, so a cleared level stays cleared for the life of
  // this object.
  m_levelCleared = true;
}

void LevelStatistics::OnVillagerFound(const VillagerFoundEvent& e) {
  Init();
  AddVillagerFound(e.villagerId());
}

void LevelStatistics::OnChestOpened(const ChestOpenedEvent& e) {
  Init();
  if (!Contains(currentData.chests, e.chestId())) currentData.chests.push_back(e.chestId());
}

// --- queries ---

const LevelData* LevelStatistics::currentLevel() {
  // Looked up afresh on each call, so the answer follows the save when its current level id
  // changes.
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return nullptr;
  ISaveService* save = locator->GetService<ISaveService>().Get();
  const GameDataService* data = locator->GetService<GameDataService>().Get();
  LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (save == nullptr || table == nullptr) return nullptr;
  return table->GetLevelData(save->levelData().currentLevelId);
}

int LevelStatistics::foundVillagerQuantity() {
  Init();
  return int(currentData.villagers.size());
}

std::vector<std::string> LevelStatistics::GetFoundVillagers() {
  Init();
  return currentData.villagers;
}

bool LevelStatistics::IsVillagerFound(std::string_view villagerId) {
  Init();
  return Contains(currentData.villagers, villagerId);
}

bool LevelStatistics::IsTreasureChestOpened(std::string_view chestId) {
  Init();
  return Contains(currentData.chests, chestId);
}

bool LevelStatistics::IsCheckpointActivated(std::string_view checkpointId) {
  Init();
  return Contains(m_checkpointsActivated, checkpointId);
}

const std::vector<std::string>& LevelStatistics::GetActivatedCheckpoints() {
  Init();
  // A reference to the live list: checkpoints added or removed later show through it.
  return m_checkpointsActivated;
}

bool LevelStatistics::KeyActionKeyIsSet(std::string_view key) {
  Init();
  if (key.empty()) return false;
  // The two lists in currentData are tried first. The live saved list asked after them catches
  // flags set since their copy was taken at start-up or at the last checkpoint.
  if (Contains(currentData.levelKeyActionKeys, key) || Contains(currentData.saveServiceKeyActionKeys, key)) return true;
  const KeyActionData* keys = savedKeys();
  return keys != nullptr && keys->KeyIsSet(key);
}

int LevelStatistics::pixelsCollectedThisLevel() {
  Init();
  const IInventoryService* items = inventory();
  // Without the inventory nothing was earned; the level start's stock is not a gain.
  if (items == nullptr) return 0;
  const int now = items->GetQuantity(ItemIds::COIN);
  const int start = levelStartData.coins;
  // Spending counts against the gain: 20 at the start and 35 now give 15, and after 10 are spent
  // the result is 5.
  const int earned = now - start;
  engine::Log::Info("LevelStatistics is reporting that we earned " + std::to_string(earned) + " pixels. That's " +
                    std::to_string(now) + " now minus " + std::to_string(start) + " that we started with.");
  return earned;
}

// --- changes ---

void LevelStatistics::AddVillagerFound(const std::string& villagerId) {
  if (villagerId.empty()) {
    engine::Log::Warning("Cannot mark an empty or null villagerId as rescued. Taking no action.");
    return;
  }
  if (Contains(currentData.villagers, villagerId)) {
    engine::Log::Info("You are trying to mark villager " + villagerId + " as rescued but it is already marked as rescued.");
    return;
  }
  currentData.villagers.push_back(villagerId);
  // Raised after the list has changed, so a listener that queries back sees the new villager. An
  // empty or repeated id has already returned without an event.
  DispatchRescuedVillagersChanged(int(currentData.villagers.size()));
}

void LevelStatistics::RemoveVillagerFound(const std::string& villagerId) {
  const auto it = std::find(currentData.villagers.begin(), currentData.villagers.end(), villagerId);
  if (it == currentData.villagers.end()) {
    engine::Log::Info("You are trying to remove a villager that is not in the list.");
    return;
  }
  // Only the current list is edited, yet the removal outlasts a death, because OnQuibDeath copies
  // this list into the checkpoint's snapshot.
  currentData.villagers.erase(it);
  DispatchRescuedVillagersChanged(int(currentData.villagers.size()));
}

void LevelStatistics::AddCheckpointActivated(const std::optional<std::string>& checkpointId) {
  // A checkpoint without an id still gets its snapshot in OnCheckpointReached; it is just not
  // listed as activated.
  if (!checkpointId) return;
  if (Contains(m_checkpointsActivated, *checkpointId)) {
    engine::Log::Error("You are trying to add a checkpoint that is already in the list.");
    return;
  }
  m_checkpointsActivated.push_back(*checkpointId);
}

void LevelStatistics::RemoveCheckpointActivated(const std::string& checkpointId) {
  const auto it = std::find(m_checkpointsActivated.begin(), m_checkpointsActivated.end(), checkpointId);
  if (it == m_checkpointsActivated.end()) {
    engine::Log::Info("You are trying to remove a checkpoint that is not in the list.");
    return;
  }
  m_checkpointsActivated.erase(it);
}

void LevelStatistics::SetLevelKeyAction(const std::string& key, bool active) {
  if (key.empty()) return;
  std::vector<std::string>& keys = currentData.levelKeyActionKeys;
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (active && it == keys.end()) keys.push_back(key);
  // A key pushed on the line above cannot reach this erase: active is tested first, as the
  // push_back may have invalidated the iterator.
  if (!active && it != keys.end()) keys.erase(it);
}

void LevelStatistics::LockInVillagers() {
  Init();
  ISaveService* save = SaveService();
  SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
  if (records == nullptr) return;
  const std::string id = save->levelData().currentLevelId;
  const LevelRecord* stored = records->GetLevelRecord(id);
  // Begins with the stored record so that isAccessibleByRoad survives, since SaveLevelRecord
  // replaces the entry as a whole. The level is also marked completed, as LevelRecordLogger does,
  // but Save is not called here.
  LevelRecord record = stored != nullptr ? *stored : LevelRecord();
  record.levelId = id;
  record.villagersFound = GetFoundVillagers();
  record.isCompleted = true;
  records->SaveLevelRecord(record.levelId, &record);
}

void LevelStatistics::RollBackCoins(int coins) {
  IInventoryService* items = inventory();
  if (items == nullptr) return;
  // Only the difference is moved. For a target of 10, holding 12 removes 2 and holding 7 adds 3;
  // holding exactly 10 makes no change.
  const int held = items->GetQuantity(ItemIds::COIN);
  if (held > coins) items->RemoveItem(ItemIds::COIN, held - coins);
  else if (held < coins) items->AddItem(ItemIds::COIN, coins - held, false);
}

void LevelStatistics::DispatchRescuedVillagersChanged(int count) { RescuedVillagersChanged.Invoke(count); }

IInventoryService* LevelStatistics::inventory() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
}

KeyActionData* LevelStatistics::savedKeys() const {
  ISaveService* save = m_saveService.Get();
  // The member is filled only once Init has found a locator, so before that the service is looked
  // up directly.
  if (save == nullptr) save = SaveService();
  return save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
}

}  // namespace game
