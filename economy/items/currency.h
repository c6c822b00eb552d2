#pragma once

#include <cstdint>
#include <string_view>

#include "core/base/item_ids.h"
#include "economy/items/item.h"

namespace game {

/// A currency of the wallet: what was picked up in the running level (temporary) and what is kept.
class Currency final : public Item {
public:
  /// The pixels the hero collects are the coin currency: both names are the one id.
  static constexpr std::string_view Coin = ItemIds::COIN;
  static constexpr std::string_view Pixel = ItemIds::COIN;
  static constexpr std::string_view HeartPiece = ItemIds::HEART_PIECE;

  explicit Currency(ItemData data) : Item(std::move(data)) {}

  /// "coin" and "heartPiece" only (the pickup "HeartPiece" is no currency).
  static bool IsCurrency(std::string_view id) { return id == Coin || id == HeartPiece; }

  std::int32_t totalQuantity() const { return tempQuantity + lockedInQuantity; }

  std::int32_t tempQuantity = 0;
  std::int32_t lockedInQuantity = 0;
};

}  // namespace game
