/*
 * Counts consumables in two maps, one temporary and one locked in, which are created together on
 * first use. Additions go into either map, locking in moves the temporary amounts across, and
 * removal draws on the temporary ones first. Used-up entries stay in their map with quantity 0 and
 * are filtered out when the contents are listed. Changes set isDirty; Load and Save clear it.
 */
#include "economy/save/saved_consumable_bag.h"

#include "core/base/kinematics/real_time_text.h"
#include "economy/items/item_factory.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"

namespace game {

namespace {

std::string EngineTime() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

// Returns copies, so changing the result does not change the bag. Entries at 0 are skipped because
// Remove, LockInTempConsumables and ClearTemp leave them in place.
std::vector<Consumable> Held(const SavedConsumableBag::Bag& bag) {
  std::vector<Consumable> held;
  for (const auto& [id, consumable] : bag) {
    if (consumable.quantity > 0) held.push_back(consumable);
  }
  return held;
}

// Finds the entry or makes one through the factory, whose result is dereferenced untested, so the
// id has to be one the factory can make. Callers add to whatever quantity the new entry starts
// with.
Consumable& Entry(SavedConsumableBag::Bag& bag, std::string_view id) {
  if (Consumable* held = bag.Find(id)) return *held;
  return bag.Set(id, *ItemFactory::CreateConsumable(id));
}

}  // namespace

void SavedConsumableBag::EnsureLoaded() {
  // Load fills both optionals together, so after the first call this test stays false.
  if (!m_cachedTempConsumables || !m_cachedLockedInConsumables) Load();
}

void SavedConsumableBag::Load() {
  // emplace replaces an existing map, so calling Load on a filled bag drops its contents.
  m_cachedTempConsumables.emplace();
  m_cachedLockedInConsumables.emplace();
  engine::Log::Warning(RealTimeText() + " SavedConsumableBag saving is probably broken.");
  isDirty = false;
}

std::vector<Consumable> SavedConsumableBag::temp() {
  EnsureLoaded();
  return Held(*m_cachedTempConsumables);
}

std::vector<Consumable> SavedConsumableBag::identified() {
  EnsureLoaded();
  return Held(*m_cachedLockedInConsumables);
}

void SavedConsumableBag::AddTemp(std::string_view id, std::int32_t quantity) {
  EnsureLoaded();
  Entry(*m_cachedTempConsumables, id).quantity += quantity;
  isDirty = true;
}

void SavedConsumableBag::AddPermanent(std::string_view id, std::int32_t quantity) {
  EnsureLoaded();
  Entry(*m_cachedLockedInConsumables, id).quantity += quantity;
  isDirty = true;
}

bool SavedConsumableBag::Remove(std::string_view id, std::int32_t quantity) {
  EnsureLoaded();
  Consumable* temp = m_cachedTempConsumables->Find(id);
  Consumable* lockedIn = m_cachedLockedInConsumables->Find(id);
  const std::string name(id);
  engine::Log::Info(EngineTime() + " attmtping to remove " + std::to_string(quantity) + " " + name + ".");
  engine::Log::Info(EngineTime() + " cachedTempConsumables.ContainsKey(" + name + "): " + (temp ? "True" : "False"));
  engine::Log::Info(EngineTime() + " cachedLockedInConsumables.ContainsKey(" + name +
                    "): " + (lockedIn ? "True" : "False"));
  // Temporary stock is used first, then both together, then locked-in stock alone, which serves an
  // id with no temporary entry. If none suffices, nothing changes and isDirty keeps its value.
  if (temp != nullptr && temp->quantity >= quantity) {
    temp->quantity -= quantity;
  } else if (temp != nullptr && lockedIn != nullptr && temp->quantity + lockedIn->quantity >= quantity) {
    // With 2 temporary and 5 locked in, removing 4 takes 4 - 2 = 2 from the locked-in entry,
    // leaving 3. This has to come before temp is zeroed, or all 4 would be taken from it.
    lockedIn->quantity -= quantity - temp->quantity;
    temp->quantity = 0;
  } else if (lockedIn != nullptr && lockedIn->quantity >= quantity) {
    lockedIn->quantity -= quantity;
  } else {
    return false;
  }
  isDirty = true;
  return true;
}

std::vector<Consumable> SavedConsumableBag::LockInTempConsumables() {
  EnsureLoaded();
  std::vector<Consumable> moved;
  for (auto& [id, consumable] : *m_cachedTempConsumables) {
    // Copied before the quantity is zeroed, so the caller sees the amounts moved. Entries already
    // at 0 are returned too, unlike in temp().
    moved.push_back(consumable);
    Entry(*m_cachedLockedInConsumables, id).quantity += consumable.quantity;
    consumable.quantity = 0;
  }
  isDirty = true;
  return moved;
}

void SavedConsumableBag::ClearTemp() {
  EnsureLoaded();
  // Quantities are zeroed but the entries stay, so the map is not empty() afterwards.
  for (auto& [id, consumable] : *m_cachedTempConsumables) consumable.quantity = 0;
  isDirty = true;
}

void SavedConsumableBag::Save() {
  EnsureLoaded();
  engine::Preferences& prefs = engine::Engine::Current().Service<engine::Preferences>();
  const struct {
    const Bag& bag;
    const char* part;
  } maps[] = {{*m_cachedTempConsumables, _tempKey}, {*m_cachedLockedInConsumables, _lockedInKey}};
  for (const auto& [bag, part] : maps) {
    // The key parts are joined, for example to "CoNsUmAbLeSTeMpIds" for the temporary ids.
    // Changing a part would leave keys under the old name undeleted.
    const std::string prefix = std::string(_consumableKey) + part;
    // This tests for entries, not quantities: a map whose entries are all at 0 takes the warning
    // branch.
    if (bag.empty()) {
      prefs.DeleteKey(prefix + _idKey);
      prefs.DeleteKey(prefix + _quantityKey);
    } else {
      engine::Log::Warning(RealTimeText() + " SavedConsumableBag saving is probably broken.");
    }
  }
  isDirty = false;
}

nlohmann::json SavedConsumableBag::GetSaveData() const {
  engine::Log::Warning(RealTimeText() + " Saves for SavedConsumableBag is not implemented!");
  return nullptr;
}

void SavedConsumableBag::LoadData(const nlohmann::json& given) const {
  // Logs only the JSON kind, such as "object" or "null", not the content.
  engine::Log::Info(RealTimeText() + " Load not implemented for SavedConsumableBag data. We got object " +
                    given.type_name());
}

}  // namespace game
