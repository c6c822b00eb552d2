#pragma once

#include <string_view>

#include "core/base/item_ids.h"
#include "economy/items/item.h"

namespace game {

/// A pickup that acts the moment it is collected instead of going into the inventory.
class Instause final : public Item {
public:
  static constexpr std::string_view SmallFood = ItemIds::SMALL_FOOD;
  static constexpr std::string_view LargeFood = ItemIds::LARGE_FOOD;
  static constexpr std::string_view HeartPiece = ItemIds::HEART_PIECE_PICKUP;

  /// Logs an error when the row is not one of the three pickups.
  explicit Instause(ItemData data);

  static bool IsInstause(std::string_view id) { return id == SmallFood || id == LargeFood || id == HeartPiece; }
  /// Small food heals the hero by 1, large food by 3, a heart piece raises his maximum health by 1; any
  /// other id, or no hero, does nothing.
  static void Use(std::string_view id);
};

}  // namespace game
