/*
 * Keeps a count for each item id and tells the rest of the game about changes through
 * InventoryEvent. Adding and removing both end in SetQuantity, the one place that writes a count
 * and raises the event. Heart containers are turned into a heart piece plus a full heal, and using
 * an item returns a refusal text, or an empty string on success.
 */
#include "economy/inventory_service.h"

#include <limits>

#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "economy/items/consumable.h"
#include "economy/items/quib_health.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace game {

// A missing service only brings a warning: the counts below do not depend on either one.
void InventoryService::InitService(ServiceLocator& serviceLocator) {
  m_saveService = serviceLocator.GetService<ISaveService>();
  if (!m_saveService) engine::Log::Warning("InventoryService is unable to find the SaveService.", &Object());
  m_itemDatabase = serviceLocator.GetService<ItemDatabase>();
  if (!m_itemDatabase) engine::Log::Warning("InventoryService is unable to find the ItemDatabase.", &Object());
}

int InventoryService::GetQuantity(std::string_view itemId) const {
  if (itemId.empty()) return 0;
  const auto it = m_quantities.find(itemId);
  return it != m_quantities.end() ? it->second : 0;
}

void InventoryService::AddItem(std::string_view itemId, int quantity, bool purchased) {
  if (itemId.empty() || quantity < 1) {
    engine::Log::Warning("InventoryService: not adding " + std::to_string(quantity) + " of '" + std::string(itemId) +
                             "'; an item needs an id and a quantity of at least 1",
                         &Object());
    return;
  }
  // The quantity and the purchased flag are dropped on this path. AddHeartContainer calls AddItem
  // again with HEART_PIECE, so that id must not itself count as a heart container, or the two
  // would call each other without end.
  if (ItemIds::IsHeartContainer(itemId)) {
    AddHeartContainer();
    return;
  }
  // The limit is tested by subtraction so that the test itself cannot overflow. With 5 held and
  // the largest int added, the limit minus the quantity is 0, 5 is greater, and the largest int is
  // stored.
  const int held = GetQuantity(itemId);
  // Counts stop at the largest int rather than wrapping to a negative count.
  const int added = held > std::numeric_limits<int>::max() - quantity ? std::numeric_limits<int>::max() : held + quantity;
  SetQuantity(itemId, added, purchased);
}

bool InventoryService::RemoveItem(std::string_view itemId, int quantity) {
  const int held = GetQuantity(itemId);
  // Removal is all or nothing: asking for 3 with 2 held changes nothing and raises no event. A
  // quantity below 1 is refused because a negative one would add items.
  if (itemId.empty() || quantity < 1 || held < quantity) return false;
  SetQuantity(itemId, held - quantity, false);
  return true;
}

std::string InventoryService::UseItem(std::string_view itemId) {
  if (itemId == ItemIds::AUTO_POTION) return UseAutoPotion();
  return "'" + std::string(itemId) + "' cannot be used.";
}

bool InventoryService::InTown() const { return Consumable::InTown(); }

std::string InventoryService::UseAutoPotion() {
  if (GetQuantity(ItemIds::AUTO_POTION) < 1) return "There is no AutoPotion to use.";
  // The town refusal comes first and replaces the full-health one.
  if (InTown()) return engine::ui::Strings::Get("ItemShopUnusableInTown");
  HealthController* health = QuibHealth();
  if (health == nullptr) return "There is no hero to heal.";
  // This is the last refusal; the potion is removed only after it and the heal, so a refused use
  // costs nothing.
  if (health->currentHealth() >= health->maxHealth()) return engine::ui::Strings::Get("ItemShopFullHealth");
  health->Heal(health->maxHealth() - health->currentHealth());
  RemoveItem(ItemIds::AUTO_POTION, 1);
  return {};
}

void InventoryService::AddHeartContainer() {
  HealthController* health = QuibHealth();
  if (health != nullptr) {
    engine::Log::Info("Quib is getting a heart. Current max health: " + engine::FormatFloat(health->maxHealth()),
                      &Object());
  }
  // The hero listens for this event and sets his maximum health before the call returns.
  AddItem(ItemIds::HEART_PIECE, 1, false);
  // The piece has been stored by now, so without a hero only the healing and its log lines are
  // skipped.
  if (health == nullptr) return;
  // Maximum health is read afresh from here on, so the heal covers the raise too: at 2 of 3 with
  // the maximum raised to 4, it heals 2.
  engine::Log::Info("Quib got a heart. Current max health: " + engine::FormatFloat(health->maxHealth()), &Object());
  engine::Log::Info("Healing Quib because he got a heart. Current health: " +
                        engine::FormatFloat(health->currentHealth()),
                    &Object());
  // Heal by what is missing: a huge heal overflows where health is an int.
  health->Heal(health->maxHealth() - health->currentHealth());
  engine::Log::Info("Healed Quib because he got a heart. Current health: " +
                        engine::FormatFloat(health->currentHealth()),
                    &Object());
}

void InventoryService::SetQuantity(std::string_view itemId, int quantity, bool purchased) {
  // The old count has to be read before it is overwritten, and the new one is stored before the
  // event, so a listener that calls GetQuantity sees the value the event carries.
  const int old = GetQuantity(itemId);
  m_quantities.insert_or_assign(std::string(itemId), quantity);
  EventBus::instance().Raise(InventoryEvent(std::string(itemId), old, quantity, purchased));
}

}  // namespace game
