/*
 * Defines the payloads that publishers hand to EventBus::Raise, which passes them by const
 * reference to the listeners of their exact class before it returns. Data goes in through the
 * constructor and is read through accessors or a public field; the setters serve whoever holds the
 * record non-const, not the listeners. Every class is final and derives from PixelEvent, so the
 * bus's lookup by dynamic type and its cast to the subscribed type agree. Records without members
 * say everything by their class. A listener that needs the data after its call has to copy it.
 */
#pragma once

// The game's event records, raised on the EventBus. Records that carry objects of higher subsystems hold
// them as weak handles of forward-declared types, so the framework includes no higher header; a handle
// reads null once its object is gone.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene/ref.h"
#include "framework/events/gui_event.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"
#include "framework/events/pixel_event.h"
#include "framework/events/string_key_value.h"

namespace game {

class IInventoryService;
class OvAnim;
class PixelRoom;
class Place;
class Quib;

/// The hero reached a checkpoint (no id at the start position, which acts as the first checkpoint).
class CheckpointReachedEvent final : public PixelEvent {
public:
  CheckpointReachedEvent(engine::Ref<Quib> quib, engine::Ref<IInventoryService> inventory,
                         std::optional<std::string> checkpointId)
      : m_quib(std::move(quib)), m_inventory(std::move(inventory)), m_checkpointId(std::move(checkpointId)) {}
  const engine::Ref<Quib>& quib() const { return m_quib; }
  void SetQuib(engine::Ref<Quib> quib) { m_quib = std::move(quib); }
  const engine::Ref<IInventoryService>& inventory() const { return m_inventory; }
  void SetInventory(engine::Ref<IInventoryService> inventory) { m_inventory = std::move(inventory); }
  /// Absent when not at a checkpoint.
  const std::optional<std::string>& checkpointId() const { return m_checkpointId; }
  void SetCheckpointId(std::optional<std::string> id) { m_checkpointId = std::move(id); }

private:
  engine::Ref<Quib> m_quib;
  engine::Ref<IInventoryService> m_inventory;
  // An empty optional and an empty string are different values, so test for presence before
  // reading the id.
  std::optional<std::string> m_checkpointId;
};

/// An enemy's death started.
class EnemyDiedEvent final : public PixelEvent {
public:
  explicit EnemyDiedEvent(std::string enemyId) : m_enemyId(std::move(enemyId)) {}
  const std::string& enemyId() const { return m_enemyId; }
  void SetEnemyId(std::string id) { m_enemyId = std::move(id); }

private:
  // The record owns its copy of the id, so the text stays readable even if the enemy object is
  // destroyed while listeners run.
  std::string m_enemyId;
};

/// The hero reached the level's end.
class LevelEndReachedEvent final : public PixelEvent {};

/// The hero killed an enemy.
class QuibKilledEnemyEvent final : public PixelEvent {
public:
  // The payload matches EnemyDiedEvent, but the bus keys on the exact class: raising one does not
  // reach listeners of the other, so code interested in both subscribes twice.
  explicit QuibKilledEnemyEvent(std::string enemyId) : m_enemyId(std::move(enemyId)) {}
  const std::string& enemyId() const { return m_enemyId; }
  void SetEnemyId(std::string id) { m_enemyId = std::move(id); }

private:
  std::string m_enemyId;
};

/// The app controller is about to navigate to a place.
class PlaceChangedEvent final : public PixelEvent {
public:
  explicit PlaceChangedEvent(std::shared_ptr<Place> place) : m_place(std::move(place)) {}
  const std::shared_ptr<Place>& place() const { return m_place; }
  void SetPlace(std::shared_ptr<Place> place) { m_place = std::move(place); }

private:
  // Shared ownership, unlike the weak handles in other records: the place lives at least as long
  // as this record or a copied pointer. The constructor accepts null, and the incomplete type is
  // enough here because a shared_ptr fixes its deleter when it takes ownership.
  std::shared_ptr<Place> m_place;
};

// Carries a price and a currency string exactly as given, with no conversion or range check.
// Prices from two records can be compared or summed only when their currencies match.
class PurchaseEvent final : public PixelEvent {
public:
  PurchaseEvent(float price, std::string currency) : m_price(price), m_currency(std::move(currency)) {}
  float price() const { return m_price; }
  void SetPrice(float price) { m_price = price; }
  const std::string& currency() const { return m_currency; }
  void SetCurrency(std::string currency) { m_currency = std::move(currency); }

private:
  // Binary floating point holds most decimal prices only approximately: 0.99 becomes about
  // 0.99000001, so compare with a tolerance.
  float m_price;
  std::string m_currency;
};

/// The pause menu's "to map" command.
class QuitToMapEvent final : public PixelEvent {};

/// A new room became the active one.
class RoomChangeEvent final : public PixelEvent {
public:
  explicit RoomChangeEvent(engine::Ref<PixelRoom> newRoom) : m_room(std::move(newRoom)) {}
  const engine::Ref<PixelRoom>& room() const { return m_room; }
  void SetRoom(engine::Ref<PixelRoom> room) { m_room = std::move(room); }

private:
  // Only the new room is carried; a listener that also needs the room being left has to remember
  // it from an earlier event.
  engine::Ref<PixelRoom> m_room;
};

// Carries a list of villager handles plus one singled out as the latest. The list keeps its length
// when a villager object is destroyed: with three handles and one object gone, size() is still 3,
// so a loop has to test each handle before using it.
class VillagerRescuedEvent final : public PixelEvent {
public:
  VillagerRescuedEvent(std::vector<engine::Ref<OvAnim>> savedVillagers, engine::Ref<OvAnim> mostRecentSavedVillager)
      : m_rescuedVillagers(std::move(savedVillagers)), m_mostRecentlyRescuedVillager(std::move(mostRecentSavedVillager)) {}
  const std::vector<engine::Ref<OvAnim>>& rescuedVillagers() const { return m_rescuedVillagers; }
  void SetRescuedVillagers(std::vector<engine::Ref<OvAnim>> v) { m_rescuedVillagers = std::move(v); }
  const engine::Ref<OvAnim>& mostRecentlyRescuedVillager() const { return m_mostRecentlyRescuedVillager; }
  void SetMostRecentlyRescuedVillager(engine::Ref<OvAnim> v) { m_mostRecentlyRescuedVillager = std::move(v); }

private:
  std::vector<engine::Ref<OvAnim>> m_rescuedVillagers;
  // Stored independently of the list: neither the constructor nor the setters check that this
  // villager is in it, and replacing one leaves the other unchanged.
  engine::Ref<OvAnim> m_mostRecentlyRescuedVillager;
};

/// A treasure chest was opened.
class ChestOpenedEvent final : public PixelEvent {
public:
  explicit ChestOpenedEvent(std::string id) : m_chestId(std::move(id)) {}
  const std::string& chestId() const { return m_chestId; }
  void SetChestId(std::string id) { m_chestId = std::move(id); }

private:
  std::string m_chestId;
};

// Carries two separate quantities, stored without a sign or range check. Both constructor
// arguments are int, so swapping them still compiles; the locked-in one comes first.
class CurrencyEvent final : public PixelEvent {
public:
  CurrencyEvent(int lockedIn, int unidentified) : m_lockedInQuantity(lockedIn), m_unidentifiedQuantity(unidentified) {}
  int lockedInQuantity() const { return m_lockedInQuantity; }
  void SetLockedInQuantity(int v) { m_lockedInQuantity = v; }
  int unidentifiedQuantity() const { return m_unidentifiedQuantity; }
  void SetUnidentifiedQuantity(int v) { m_unidentifiedQuantity = v; }

private:
  int m_lockedInQuantity;
  int m_unidentifiedQuantity;
};

/// An enemy took damage.
class EnemyHitEvent final : public PixelEvent {
public:
  explicit EnemyHitEvent(std::string enemyIdThatWasHit) : m_enemyId(std::move(enemyIdThatWasHit)) {}
  const std::string& enemyId() const { return m_enemyId; }
  void SetEnemyId(std::string id) { m_enemyId = std::move(id); }

private:
  // Says only which enemy was hit; the amount of damage is not part of the record.
  std::string m_enemyId;
};

/// No accessor: listeners read the field.
class FBLoginStatusEvent final : public PixelEvent {
public:
  explicit FBLoginStatusEvent(bool connected) : m_FBConnected(connected) {}
  bool m_FBConnected;
};

/// The inventory service added or removed an item.
class InventoryEvent final : public PixelEvent {
public:
  // The old quantity comes before the new one, and both are int, so a swap would compile and
  // reverse the sign of the change. Going from 3 to 5 reads as newQuantity() - oldQuantity() = 2,
  // and from 3 to 1 as -2.
  InventoryEvent(std::string theItemId, int thePreviousQuantity, int theNewQuantity, bool purchased)
      : m_itemId(std::move(theItemId)), m_oldQuantity(thePreviousQuantity), m_newQuantity(theNewQuantity),
        m_purchased(purchased) {}
  const std::string& itemId() const { return m_itemId; }
  void SetItemId(std::string id) { m_itemId = std::move(id); }
  int oldQuantity() const { return m_oldQuantity; }
  void SetOldQuantity(int v) { m_oldQuantity = v; }
  int newQuantity() const { return m_newQuantity; }
  void SetNewQuantity(int v) { m_newQuantity = v; }
  bool purchased() const { return m_purchased; }
  void SetPurchased(bool v) { m_purchased = v; }

private:
  std::string m_itemId;
  int m_oldQuantity;
  int m_newQuantity;
  bool m_purchased;
};

// Carries key/value pairs in a vector rather than a map, so the sender's order and repeated keys
// are both kept. A listener looking for one key has to scan and decide which duplicate counts.
class KeyValueEvent final : public PixelEvent {
public:
  explicit KeyValueEvent(std::vector<StringKeyValue> stringKeyValues) : m_keyValues(std::move(stringKeyValues)) {}
  const std::vector<StringKeyValue>& keyValues() const { return m_keyValues; }
  void SetKeyValues(std::vector<StringKeyValue> v) { m_keyValues = std::move(v); }

private:
  std::vector<StringKeyValue> m_keyValues;
};

/// The hero's death started, in `deadlyRoom`.
class QuibDeathEvent final : public PixelEvent {
public:
  explicit QuibDeathEvent(engine::Ref<PixelRoom> activeRoom) : m_deadlyRoom(std::move(activeRoom)) {}
  const engine::Ref<PixelRoom>& deadlyRoom() const { return m_deadlyRoom; }
  void SetDeadlyRoom(engine::Ref<PixelRoom> room) { m_deadlyRoom = std::move(room); }

private:
  // Fixed when the record is built: a later change of active room does not alter which room this
  // handle refers to.
  engine::Ref<PixelRoom> m_deadlyRoom;
};

/// The hero's evolution level changed.
class QuibLevelChangeEvent final : public PixelEvent {
public:
  // Explicit, so a plain int cannot silently turn into an event. The previous level is not
  // carried, so a listener has to keep it to tell a rise from a drop.
  explicit QuibLevelChangeEvent(int newLevel) : m_newLevel(newLevel) {}
  int newLevel() const { return m_newLevel; }
  void SetNewLevel(int level) { m_newLevel = level; }

private:
  int m_newLevel;
};

/// The hero reached a lost villager.
class VillagerFoundEvent final : public PixelEvent {
public:
  explicit VillagerFoundEvent(std::string id) : m_villagerId(std::move(id)) {}
  const std::string& villagerId() const { return m_villagerId; }
  void SetVillagerId(std::string id) { m_villagerId = std::move(id); }

private:
  // An id string, where VillagerRescuedEvent carries object handles, so the two payloads cannot be
  // compared directly.
  std::string m_villagerId;
};

}  // namespace game
