#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/item_ids.h"
#include "economy/items/item.h"

namespace game {

/// An upgrade owned for good once bought; other parts of the game read whether it is held.
class PermaUpgrade final : public Item {
public:
  static constexpr std::string_view Midas = ItemIds::MIDAS;
  static constexpr std::string_view Cerberus = ItemIds::CERBERUS;
  static constexpr std::string_view WindSaber = ItemIds::WIND_SABER;
  static constexpr std::string_view SpeedGloves = ItemIds::SPEED_GLOVES;
  static constexpr std::string_view Bat = ItemIds::BAT;
  static constexpr std::string_view MagnetBracelet = ItemIds::MAGNET_BRACELET;
  static constexpr std::string_view PowerRing = ItemIds::POWER_RING;
  static constexpr std::string_view HeavyGloves = ItemIds::HEAVY_GLOVES;

  explicit PermaUpgrade(ItemData data) : Item(std::move(data)) {}

  /// Whether the upgrade table has the id; false without the service locator or the item database.
  static bool IsPermaUpgrade(std::string_view id);
  /// The upgrade table's ids in table order (the blacksmith's list); empty under the same conditions.
  static std::vector<std::string> GetAllUpgradeIds();
};

}  // namespace game
