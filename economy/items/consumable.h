#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/item_ids.h"
#include "economy/items/item.h"

namespace game {

/// An item used up when used, held in some quantity.
class Consumable final : public Item, public ILootConsumable {
public:
  static constexpr std::string_view HealthPotion = ItemIds::HEALTH_POTION;
  static constexpr std::string_view HyperPotion = ItemIds::HYPER_POTION;
  static constexpr std::string_view Sponge = ItemIds::SPONGE;
  static constexpr std::string_view SuperSponge = ItemIds::SUPER_SPONGE;
  static constexpr std::string_view EscapeWarp = ItemIds::ESCAPE_WARP;
  static constexpr std::string_view AutoPotion = ItemIds::AUTO_POTION;
  static constexpr std::string_view FirstHeartContainer = ItemIds::FIRST_HEART_CONTAINER;
  static constexpr std::string_view SecondHeartContainer = ItemIds::SECOND_HEART_CONTAINER;
  static constexpr std::string_view ThirdHeartContainer = ItemIds::THIRD_HEART_CONTAINER;
  static constexpr std::string_view VillagerDetector = ItemIds::VILLAGER_DETECTOR;
  static constexpr std::string_view TreasureDetector = ItemIds::TREASURE_DETECTOR;
  static constexpr std::string_view BitForce = ItemIds::BIT_FORCE;
  static constexpr std::string_view FireOrbs = ItemIds::FIRE_ORBS;

  explicit Consumable(ItemData data, std::int32_t quantity = 0) : Item(std::move(data)), quantity(quantity) {}

  /// The consumable table's ids in table order; empty without the service locator, the item database or
  /// the table.
  static std::vector<std::string> AllConsumableIds();
  static bool IsConsumable(std::string_view id);
  /// A consumable that is not one of the three heart containers (which are never held).
  static bool IsNonHeartContainterConsumable(std::string_view id);
  /// Whether the consumable may be used now; `error` receives the localised reason it may not (and for
  /// the level-bound items that are not potions, that reason even when it may). Level-bound items are
  /// never usable without a running level.
  static bool CurrentlyUsable(std::string_view id, std::string& error);
  /// The level being played is a town: the running level's, else the save's current level looked up in
  /// the level table. No level, no table or a level it does not list: not a town.
  static bool InTown();

  /// Whether the player bought the one-time item `id` (a heart container): its key flag in the slot. False
  /// for an empty id or without the service locator or the save service.
  static bool HasBeenPurchased(std::string_view id);
  /// Sets that key flag; it is saved with the slot. Nothing for an empty id or without the services.
  static void MarkAsPurchased(std::string_view id);
  /// What the item shop offers, in table order: every consumable, with the heart containers cut down to the
  /// first not bought yet (the first until it is bought, then the second, then the third, then none).
  static std::vector<std::string> AvailableConsumableIds();
  /// The effect of using one `id`, the unit not taken: empty when it took effect, else the reason it was
  /// refused. The potions heal the hero to full when CurrentlyUsable allows it, and never without a hero;
  /// the sponges and the escape warp work anywhere, the bit force where CurrentlyUsable allows it; an id
  /// with no effect of its own is logged and counts as used.
  static std::string Use(std::string_view id);

  /// The units found, as the level-end tally reveals them.
  std::int32_t lootQuantity() const override { return quantity; }

  std::int32_t quantity = 0;
};

}  // namespace game
