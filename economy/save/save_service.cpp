/*
 * Moves a player's progress between slot files and a set of long-lived record objects. Loading
 * parses the slot's text into a container and then applies it to the records; saving gathers the
 * records into a container and writes its text. The current slot number and the damaged flag per
 * slot are shared state: Load sets both up, and Save, which takes no slot, depends on them. Slot
 * numbers have to be checked or clamped before they reach the file helpers or index the flags.
 */
#include "economy/save/save_service.h"

#include <algorithm>

#include "core/base/kinematics/real_time_text.h"
#include "economy/save/repairable_building_tracker.h"
#include "economy/save/saved_consumable_bag.h"
#include "economy/save/saved_doodad_history_data.h"
#include "economy/save/saved_wallet.h"
#include "engine/core/log/log.h"
#include "engine/platform/files.h"
#include "framework/services/service_locator.h"
#include "world/progress/key_action_data.h"
#include "world/progress/saved_level_records.h"

namespace game {

namespace {

using engine::platform::Files;

// The number is not checked here: 1 gives "save1.txt", but 7 would give "save7.txt" just as
// readily. Callers check or clamp it first.
std::string RelativePath(int slot) { return "save" + std::to_string(slot) + ".txt"; }

/// Back to a new record's values in the same object: a record with listeners (the building tracker)
/// resets itself, the others take a new record's values.
template <class T>
void ResetRecord(ISaveable& record) {
  // The cast is unchecked. It holds because AddMissing stores ResetRecord<Concrete> beside an
  // object made as that same Concrete.
  T& concrete = static_cast<T&>(record);
  if constexpr (requires { concrete.Reset(); }) {
    concrete.Reset();
  } else {
    concrete = T();
  }
}

// The container holds typed level records, while SavedLevelRecords loads from JSON, so Apply
// passes them through this form. Each entry is filed under the map's key.
nlohmann::json LevelRecordsJson(const OrderedMap<LevelRecord>& records) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [id, record] : records) {
    nlohmann::json entry = nlohmann::json::object();
    entry["levelId"] = record.levelId;
    entry["villagersFound"] = record.villagersFound;
    entry["isCompleted"] = record.isCompleted;
    entry["isAccessibleByRoad"] = record.isAccessibleByRoad;
    out.emplace(id, std::move(entry));
  }
  return out;
}

}  // namespace

// The result is empty when no locator exists. The lookup goes through ISaveService because that is
// the type the service is registered under.
ServiceRef<SaveService> SaveService::Find() {
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return {};
  return locator->GetService<ISaveService>().As<SaveService>();
}

// The status is dropped: a damaged file has by then been logged and flagged, so a later Save
// refuses it.
void SaveService::InitService(ServiceLocator& /*serviceLocator*/) { Load(); }

// --- the record map ---

template <class Key, class Concrete>
void SaveService::AddMissing(bool inFile) {
  // A record that can already act as Key counts as present, whatever key it was stored under, so
  // repeated fills add no duplicate.
  for (const Record& r : m_dataDictionary) {
    if (r.key == std::type_index(typeid(Key)) || dynamic_cast<Key*>(r.record.get()) != nullptr) return;
  }
  // The vector may move its entries as it grows, but the records sit behind unique_ptr, so
  // pointers handed out earlier stay valid.
  m_dataDictionary.push_back(Record{typeid(Key), std::make_unique<Concrete>(), &ResetRecord<Concrete>, inFile});
}

// RECORD_COUNT has to match the eleven calls below. If a kind were added without raising it, the
// early return would stop matching and every lookup would scan the whole map again.
void SaveService::FillDataDictionary() {
  // Records are never removed, so a full map stays full; every record lookup passes here.
  if (m_dataDictionary.size() == RECORD_COUNT) return;
  // The flag has to agree with MakeContainer and Apply: a record marked true is reset at the start
  // of Apply, so it needs a member there to get its values back.
  AddMissing<QuibData, QuibData>(true);
  AddMissing<CurrentLevelData, CurrentLevelData>(true);
  AddMissing<Wallet, SavedWallet>(false);
  AddMissing<SavedLevelRecords, SavedLevelRecords>(true);
  AddMissing<IRepairableBuildingTracker, RepairableBuildingTracker>(true);
  AddMissing<DoodadHistoryData, SavedDoodadHistoryData>(false);
  AddMissing<IConsumableBag, SavedConsumableBag>(false);
  AddMissing<InventoryData, InventoryData>(true);
  AddMissing<AchievementData, AchievementData>(true);
  AddMissing<KeyActionData, KeyActionData>(true);
  AddMissing<GameStats, GameStats>(true);
}

// An exact key wins over a type match. RepairableBuildingTracker, for example, is stored under its
// interface, so asking for the concrete class misses the first pass and is found by the second.
// The result is null if no record fits.
ISaveable* SaveService::FindSavedData(std::type_index type, bool (*isA)(ISaveable&)) {
  FillDataDictionary();
  for (const Record& r : m_dataDictionary) {
    if (r.key == type) return r.record.get();
  }
  for (const Record& r : m_dataDictionary) {
    if (isA(*r.record)) return r.record.get();
  }
  return nullptr;
}

// T has to be a type that one of the map's records is or derives from, because the result is
// dereferenced untested.
template <class T>
T& SaveService::Get() {
  // The map always holds one of each after the fill, so the lookup cannot come back empty.
  return *GetSavedData<T>();
}

// Unlike ResetFileBacked, this also resets the wallet, doodad history and consumable bag. Load
// comes here for a missing or damaged file, so those three keep their values only across a
// successful load.
void SaveService::Clear() {
  FillDataDictionary();
  for (Record& r : m_dataDictionary) r.reset(*r.record);
}

void SaveService::ResetFileBacked() {
  FillDataDictionary();
  for (Record& r : m_dataDictionary) {
    if (r.inFile) r.reset(*r.record);
  }
}

DoodadHistoryData& SaveService::doodadHistory() { return Get<DoodadHistoryData>(); }
QuibData& SaveService::quibData() { return Get<QuibData>(); }
CurrentLevelData& SaveService::levelData() { return Get<CurrentLevelData>(); }
GameStats& SaveService::gameStats() { return Get<GameStats>(); }
Wallet& SaveService::wallet() { return Get<Wallet>(); }
SavedLevelRecords& SaveService::savedLevelRecords() { return Get<SavedLevelRecords>(); }
KeyActionData& SaveService::keyActionData() { return Get<KeyActionData>(); }

// --- the records and the file's members ---

SaveDataContainer SaveService::MakeContainer() {
  SaveDataContainer c;
  // Made present even with no levels, so the container holds an empty map rather than an absent
  // member.
  OrderedMap<LevelRecord>& records = c.savedLevelRecords.emplace();
  for (const auto& [id, record] : savedLevelRecords().levelRecords()) records.Set(id, record);
  const std::string& current = levelData().currentLevelId;
  // An empty id is left absent, and Apply then leaves the id at its reset value.
  if (!current.empty()) c.currentLevelId = current;
  c.repairedBuildings = Get<RepairableBuildingTracker>().GetSavedData();
  c.inventory = Get<InventoryData>().GetSavedData();
  c.achievements = Get<AchievementData>().GetSavedData();
  c.quibData = QuibData(quibData().level, quibData().maxLevel);
  c.keyActionSavedKeys = keyActionData().savedKeys();
  const GameStats& stats = gameStats();
  // The file keeps the time as a float. With 24 significant bits, whole numbers above 16777216 can
  // no longer all be told apart.
  c.gameStats = SaveDataContainer::Stats{static_cast<float>(stats.timeSpent), stats.deathCount, stats.enemiesKilled,
                                         stats.pixelsCollected};
  return c;
}

// Each member is optional, and those present are written into the existing record objects, so
// references held elsewhere see the new values.
void SaveService::Apply(const SaveDataContainer& c) {
  // A member the file leaves out must not keep what another slot put in memory.
  ResetFileBacked();
  if (c.savedLevelRecords) savedLevelRecords().LoadData(LevelRecordsJson(*c.savedLevelRecords));
  if (c.currentLevelId) levelData().currentLevelId = *c.currentLevelId;
  if (c.repairedBuildings) Get<RepairableBuildingTracker>().LoadData(*c.repairedBuildings);
  if (c.inventory) Get<InventoryData>().LoadData(*c.inventory);
  if (c.achievements) Get<AchievementData>().LoadData(*c.achievements);
  if (c.quibData) {
    quibData().level = c.quibData->level;
    quibData().maxLevel = c.quibData->maxLevel;
  }
  if (c.keyActionSavedKeys) keyActionData().LoadData(nlohmann::json(*c.keyActionSavedKeys));
  if (c.gameStats) {
    GameStats& stats = gameStats();
    stats.timeSpent = c.gameStats->timeSpent;
    stats.deathCount = c.gameStats->deathCount;
    stats.enemiesKilled = c.gameStats->enemiesKilled;
    stats.pixelsCollected = c.gameStats->pixelsCollected;
  }
}

// --- slots ---

bool SaveService::CheckSlot(int slot, const char* operation) const {
  // With SLOT_COUNT at 3, the numbers 0, 1 and 2 pass, while -1 and 3 go on to the error.
  if (slot >= 0 && slot < SLOT_COUNT) return true;
  // The range in the message is plain text and has to be changed together with SLOT_COUNT.
  engine::Log::Error("SaveService: " + std::string(operation) + ": there is no save slot " + std::to_string(slot) +
                     " (the slots are 0 to 2); nothing is done");
  return false;
}

std::string SaveService::GetJsonPathForIndex(int slot) const {
  if (!CheckSlot(slot, "GetJsonPathForIndex")) return {};
  const std::optional<std::filesystem::path> full = Files::FullPath(RelativePath(slot));
  // Without a full path the relative name still makes a usable log line. File operations use
  // RelativePath directly and do not depend on this result.
  return full ? full->string() : RelativePath(slot);
}

// The slot is not checked here; Load, Copy and the summary pass numbers already clamped or
// checked.
std::optional<SaveDataContainer> SaveService::ReadSlot(int slot, SaveFileError& error) const {
  const std::optional<std::string> text = Files::ReadAllText(RelativePath(slot));
  if (!text) {
    // The empty key makes Text() give the reason alone, since no member of the file is to blame.
    error = SaveFileError{"", "the file cannot be read"};
    return std::nullopt;
  }
  return ReadSaveFile(*text, error);
}

SaveLoadStatus SaveService::Load(int slot) {
  // A slot of 7 becomes 2 and -1 becomes 0. This keeps m_profileIndex a valid index into
  // m_unreadable, which Load and Save use without checking.
  m_profileIndex = std::clamp(slot, 0, SLOT_COUNT - 1);
  return Load();
}

SaveLoadStatus SaveService::Load() {
  const int slot = m_profileIndex;
  if (!Files::Exists(RelativePath(slot))) {
    Clear();
    // No file means nothing to protect, so Save may create one even if the slot was flagged
    // before.
    m_unreadable[slot] = false;
    return SaveLoadStatus::Fresh;
  }
  FillDataDictionary();
  const std::string path = GetJsonPathForIndex(slot);
  engine::Log::Info("Load existing json save file from: " + path);
  SaveFileError error;
  // The file is parsed completely before any record changes, so a damaged one cannot leave the
  // records half loaded.
  const std::optional<SaveDataContainer> container = ReadSlot(slot, error);
  if (!container) {
    engine::Log::Error("Save slot " + std::to_string(slot) + " is unreadable: " + path + ": " + error.Text());
    // Nothing of another slot may stay in memory and be saved into this one.
    Clear();
    // The records are now fresh, and this flag keeps Save from replacing the damaged file with
    // them.
    m_unreadable[slot] = true;
    return SaveLoadStatus::Unreadable;
  }
  Apply(*container);
  m_unreadable[slot] = false;
  return SaveLoadStatus::Loaded;
}

// The flag comes from the last Load, Delete or Copy for this slot; the file itself is not read
// again here.
bool SaveService::Save() {
  const int slot = m_profileIndex;
  const std::string path = GetJsonPathForIndex(slot);
  if (m_unreadable[slot]) {
    engine::Log::Error("Not overwriting unreadable save " + path);
    return false;
  }
  const std::string text = WriteSaveFile(MakeContainer());
  engine::Log::Info(RealTimeText() + " Saving to " + path);
  // The write is atomic and logs its own failure with the path and the reason.
  return Files::WriteAllText(RelativePath(slot), text);
}

bool SaveService::Delete(int slot) {
  if (!CheckSlot(slot, "Delete")) return false;
  if (Files::Exists(RelativePath(slot))) {
    engine::Log::Info(RealTimeText() + " Deleted save " + GetJsonPathForIndex(slot));
    // A failed delete returns before the flag is cleared, so a damaged file that is still there
    // stays protected.
    if (!Files::Delete(RelativePath(slot))) return false;
  }
  // The records are still in memory: if this is the current slot, the next Save writes them to a
  // new file unless Load or Clear ran first.
  m_unreadable[slot] = false;
  return true;
}

bool SaveService::Copy(int source, int destination) {
  if (!CheckSlot(source, "Copy") || !CheckSlot(destination, "Copy")) return false;
  // Copying a slot onto itself succeeds at once, even when its file is missing or damaged.
  if (source == destination) return true;
  engine::Log::Info(RealTimeText() + " SaveService is attempting to copy index " + std::to_string(source) + " to " +
                    std::to_string(destination));
  if (!Files::Exists(RelativePath(source))) return false;
  const std::string sourcePath = GetJsonPathForIndex(source);
  const std::string destinationPath = GetJsonPathForIndex(destination);
  SaveFileError error;
  // The parsed container is thrown away; reading serves only as a check, and the copy below works
  // on the file.
  if (!ReadSlot(source, error)) {
    engine::Log::Error("Not copying unreadable save " + sourcePath + ": " + error.Text());
    return false;
  }
  if (Files::Exists(RelativePath(destination))) {
    // The copy replaces the old file atomically, so it is not removed first: a failed copy keeps it.
    engine::Log::Info("Delete Dest file from:" + destinationPath);
  }
  engine::Log::Info("Copy Src (" + sourcePath + ") to ->" + destinationPath);
  if (!Files::Copy(RelativePath(source), RelativePath(destination))) return false;
  // The source has just been read successfully, so its copy is not damaged and may be saved over.
  // If the destination is the current slot, the records in memory still hold the old values until
  // Load runs.
  m_unreadable[destination] = false;
  return true;
}

SaveFileSummary SaveService::GetSaveFileSummary() { return GetSaveFileSummary(m_profileIndex); }

SaveFileSummary SaveService::GetSaveFileSummary(int slot) {
  SaveFileSummary summary;
  // A slot number out of range and a missing file give the same answer: empty, with index left at
  // 0.
  if (!CheckSlot(slot, "GetSaveFileSummary") || !Files::Exists(RelativePath(slot))) {
    summary.empty = true;
    return summary;
  }
  // Set before reading, so the summary of a damaged file still carries its slot number.
  summary.index = slot;
  SaveFileError error;
  const std::optional<SaveDataContainer> file = ReadSlot(slot, error);
  if (!file) {
    summary.unreadable = true;
    return summary;
  }
  SavedLevelRecords::Records records;
  if (file->savedLevelRecords) {
    for (const auto& [id, record] : *file->savedLevelRecords) {
      records[id] = record;
      // Adds up the villagers of all levels: two found in one level and three in another give 5.
      summary.villagersSaved += static_cast<int>(record.villagersFound.size());
    }
  }
  const SavedLevelRecords::FurthestLevelData furthest = SavedLevelRecords::GetFurthestLevel(records);
  summary.zone = furthest.zone;
  summary.level = furthest.level;
  summary.zoneName = furthest.zoneName;
  summary.currentLevel = "Last Level";
  // A file without an inventory counts as an empty one. The two pointers below point into this
  // local copy, so it has to outlive their use.
  const InventoryData::Quantities inventory = file->inventory.value_or(InventoryData::Quantities());
  const std::int32_t* coins = inventory.Find(ItemIds::COIN);
  const std::int32_t* hearts = inventory.Find(ItemIds::HEART_PIECE);
  summary.pixels = coins != nullptr ? *coins : 0;
  // Three hearts are the base: no heart pieces give 3, two give 5.
  summary.maxHearts = 3 + (hearts != nullptr ? *hearts : 0);
  return summary;
}

}  // namespace game
