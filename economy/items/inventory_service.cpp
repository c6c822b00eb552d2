/*
 * Keeps the player's item counts in the current save slot and answers questions about them from
 * that slot and the item tables. InitService has to run first, since it fetches the save service
 * and the item database that the other methods go through. Changes made by AddItem and RemoveItem
 * write the count and then raise an event, while UseItem lets Consumable carry out the effect and
 * takes the unit only afterwards. Heart containers leave the normal path: AddItem hands them to
 * AddHeartContainer, which calls AddItem again with a heart piece.
 */
#include "economy/items/inventory_service.h"

#include <limits>

#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "economy/items/consumable.h"
#include "economy/items/perma_upgrade.h"
#include "economy/items/quib_health.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/ui/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace game {

void InventoryService::Fields(engine::FieldSink& f) { f.Add("m_iconDatabase", m_iconDatabase); }

IconLoaderPtr InventoryService::GetIcon(std::string_view itemId) const {
  IconDatabase* icons = m_iconDatabase.Get();
  return icons != nullptr ? icons->GetIcon(itemId) : nullptr;
}

void InventoryService::InitService(ServiceLocator& serviceLocator) {
  // A service that is not found does not stop the start-up: the methods test these references on
  // each call and fall back to zero counts, empty lists or fixed texts.
  m_saveService = serviceLocator.GetService<ISaveService>();
  if (!m_saveService) engine::Log::Warning("InventoryService is unable to find the SaveService.", &Object());
  m_itemDatabase = serviceLocator.GetService<ItemDatabase>();
  if (!m_itemDatabase) engine::Log::Warning("InventoryService is unable to find the ItemDatabase.", &Object());
}

// The pointer leads into the slot's own data, so callers ask for it in each call and do not store
// it; after a slot load a stored one could refer to the wrong data. Only the changing methods pass
// `refusing`, which completes the log line ("not adding items."), so plain reads stay silent.
InventoryData::Quantities* InventoryService::itemQuantities(const char* refusing) const {
  ISaveService* save = m_saveService.Get();
  InventoryData* data = save != nullptr ? save->GetSavedData<InventoryData>() : nullptr;
  if (data == nullptr && refusing != nullptr) {
    engine::Log::Warning(std::string("InventoryService has no save slot to keep items in; not ") + refusing + ".",
                         &Object());
  }
  return data != nullptr ? &data->itemQuantities : nullptr;
}

int InventoryService::GetQuantity(std::string_view itemId) const {
  if (itemId.empty()) return 0;
  const InventoryData::Quantities* quantities = itemQuantities();
  const std::int32_t* held = quantities != nullptr ? quantities->Find(itemId) : nullptr;
  return held != nullptr ? *held : 0;
}

void InventoryService::AddItem(std::string_view itemId, int quantity, bool /*purchased*/) {
  if (itemId.empty() || quantity < 1) {
    engine::Log::Warning("InventoryService: not adding " + std::to_string(quantity) + " of '" + std::string(itemId) +
                             "'; an item needs an id and a quantity of at least 1",
                         &Object());
    return;
  }
  InventoryData::Quantities* quantities = itemQuantities("adding items");
  // Tested before the heart container branch, so without a slot a container gives no piece, no
  // mark and no heal.
  if (quantities == nullptr) return;
  // The nested AddItem call passes the heart piece id, which must not itself count as a container,
  // or the two methods would call each other without end.
  if (ItemIds::IsHeartContainer(itemId)) {
    AddHeartContainer(itemId);
    return;
  }
  const std::int32_t* held = quantities->Find(itemId);
  const std::int32_t old = held != nullptr ? *held : 0;
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  // Counts stop at the largest int rather than wrapping to a negative count (a loaded file may hold any
  // count, so the sum is taken wide).
  const long long sum = static_cast<long long>(old) + quantity;
  // With 2147483640 held and 10 added, the sum 2147483650 is above the limit of 2147483647, so the
  // limit is stored; the event then reports that stored count, not the sum.
  const std::int32_t added = sum > most ? most : static_cast<std::int32_t>(sum);
  if (sum > most) {
    engine::Log::Warning("InventoryService: the count of '" + std::string(itemId) + "' stays at " +
                             std::to_string(most) + "; " + std::to_string(quantity) + " more do not fit",
                         &Object());
  }
  quantities->Set(itemId, added);
  // Listeners are told nothing about purchases: the shop announces those itself.
  EventBus::instance().Raise(InventoryEvent(std::string(itemId), old, added, false));
}

bool InventoryService::RemoveItem(std::string_view itemId, int quantity) {
  if (itemId.empty() || quantity < 1) {
    engine::Log::Warning("InventoryService: not removing " + std::to_string(quantity) + " of '" +
                             std::string(itemId) + "'; an item needs an id and a quantity of at least 1",
                         &Object());
    return false;
  }
  InventoryData::Quantities* quantities = itemQuantities("removing items");
  const std::int32_t* held = quantities != nullptr ? quantities->Find(itemId) : nullptr;
  // Removal is all or nothing: asking for 3 with 2 held takes none. A missing slot also ends here,
  // because `held` is then null.
  if (held == nullptr || *held < quantity) return false;
  // Copied out because `held` points into the map that Set is about to change, and the event still
  // needs the count from before.
  const std::int32_t old = *held;
  quantities->Set(itemId, old - quantity);
  EventBus::instance().Raise(InventoryEvent(std::string(itemId), old, old - quantity, false));
  return true;
}

void InventoryService::SetQuantity(std::string_view itemId, std::int32_t quantity) {
  InventoryData::Quantities* quantities = itemQuantities("setting a count");
  // Writes through the pointer found instead of calling Set, so an id not yet in the map gets no
  // entry.
  if (std::int32_t* held = quantities != nullptr ? quantities->Find(itemId) : nullptr) *held = quantity;
}

// The empty text means "no error", not "used": it is returned for a successful use and also for
// ids that are ignored. A caller that must know whether a unit was spent has to compare the
// counts.
std::string InventoryService::UseItem(std::string_view itemId) {
  if (itemId.empty()) return {};
  if (PermaUpgrade::IsPermaUpgrade(itemId)) {
    engine::Log::Warning(engine::FormatFloat(engine::Time::time()) +
                             " Should never use a PermaUpgrade. InventoryService received a request to use " +
                             std::string(itemId),
                         &Object());
    return {};
  }
  if (!Consumable::IsConsumable(itemId)) return {};
  // Checked before any effect, so an item not held is never used for free.
  if (GetQuantity(itemId) < 1) {
    engine::Log::Warning("InventoryService: cannot use '" + std::string(itemId) + "'; none is held", &Object());
    return engine::ui::Strings::Get("ItemShopItemNotHeld");
  }
  // The effect comes before the removal, so a refusal, such as a potion that may not be used now,
  // leaves the count untouched.
  std::string error = Consumable::Use(itemId);
  // The escape warp spends its own unit, before it saves.
  if (error.empty() && itemId != Consumable::EscapeWarp) RemoveItem(itemId, 1);
  return error;
}

InventoryData::Quantities InventoryService::GetConsumableQuantities() const {
  InventoryData::Quantities consumables;
  ItemDatabase* database = m_itemDatabase.Get();
  const InventoryData::Quantities* quantities = itemQuantities();
  if (database == nullptr || quantities == nullptr) return consumables;
  // Filtered by id alone, so a consumable whose count has dropped to 0 is still in the result. The
  // result is a copy; changing it does not change the slot.
  for (const auto& [id, count] : *quantities)
    if (database->consumableDatabase().Contains(id)) consumables.Set(id, count);
  return consumables;
}

int InventoryService::availableConsumableSlots() const {
  long long held = 0;
  // Units are counted, not kinds: 2 of one potion and 1 of another fill all 3 slots.
  for (const auto& entry : GetConsumableQuantities()) held += entry.second;
  // Holding 5 gives -2. Two entries at the int limit add up to 4294967294, which fits the wide
  // sum, but 3 minus that is below the int range and is raised to the lowest int.
  return int(std::max<long long>(CONSUMABLE_SLOTS - held, std::numeric_limits<int>::min()));
}

std::vector<std::string> InventoryService::GetUpgrades() const {
  std::vector<std::string> upgrades;
  if (const InventoryData::Quantities* quantities = itemQuantities()) {
    // The count is tested because an entry stays in the map at 0 after its last unit is removed,
    // and such an upgrade is no longer owned.
    for (const auto& [id, count] : *quantities)
      if (count > 0 && PermaUpgrade::IsPermaUpgrade(id)) upgrades.push_back(id);
  }
  return upgrades;
}

std::vector<std::string> InventoryService::GetUnpurchasedUpgrades() const {
  std::vector<std::string> missing;
  ItemDatabase* database = m_itemDatabase.Get();
  if (database == nullptr) return missing;
  // Without a save slot GetQuantity gives 0 for each id, so the whole upgrade table is returned as
  // not owned.
  for (const std::string& id : database->permaUpgradeDatabase().Keys())
    if (GetQuantity(id) <= 0) missing.push_back(id);
  return missing;
}

std::string InventoryService::GetDescription(std::string_view itemId) const {
  ItemDatabase* database = m_itemDatabase.Get();
  const std::optional<ItemData> row = database != nullptr ? database->GetItemData(itemId) : std::nullopt;
  if (!row || row->description.empty()) return "Item is missing a description.";
  // The row holds a key into the string table, not the text to show.
  return engine::ui::Strings::Get(row->description);
}

std::int32_t InventoryService::GetPrice(std::string_view itemId) const {
  ItemDatabase* database = m_itemDatabase.Get();
  if (itemId.empty() || database == nullptr) return 0;
  return database->GetPrice(itemId);
}

std::string InventoryService::GetName(std::string_view itemId) const {
  ItemDatabase* database = m_itemDatabase.Get();
  return database != nullptr ? database->GetName(itemId) : "The Unknown";
}

bool InventoryService::InTown() const { return Consumable::InTown(); }

// The order matters: the piece raises the maximum first, and the heal is worked out from the new
// maximum. If the piece takes the maximum from 3 to 4 while current health is 1, the heal is 4 - 1
// = 3 and ends at full.
void InventoryService::AddHeartContainer(std::string_view containerId) {
  HealthController* health = QuibHealth();
  // Without a hero (a shop run by a test or a script) the piece and the mark still count; only his lines
  // and his heal are skipped.
  if (health != nullptr) {
    engine::Log::Info("Quib is getting a heart. Current max health: " + engine::FormatFloat(health->maxHealth()),
                      &Object());
  }
  // The hero listens for this event and sets his maximum health before the call returns.
  AddItem(ItemIds::HEART_PIECE, 1, false);
  if (health != nullptr) {
    engine::Log::Info("Quib got a heart. Current max health: " + engine::FormatFloat(health->maxHealth()),
                      &Object());
  }
  // This mark is what moves the shop's offer on: once the first container is marked, the second is
  // offered.
  Consumable::MarkAsPurchased(containerId);
  if (health == nullptr) return;
  engine::Log::Info("Healing Quib because he got a heart. Current health: " +
                        engine::FormatFloat(health->currentHealth()),
                    &Object());
  // Heal by what is missing: a huge heal overflows where health is an int.
  health->Heal(health->maxHealth() - health->currentHealth());
  engine::Log::Info("Healed Quib because he got a heart. Current health: " +
                        engine::FormatFloat(health->currentHealth()),
                    &Object());
}

}  // namespace game
