#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "economy/items/item_data.h"
#include "economy/items/ordered_map.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// The item tables of the game (consumables, currencies, permanent upgrades), registered with the service
/// locator under its own class in the lowest registration group, so it is initialised before every service
/// that reads items (the save service makes the wallet's currencies from it). Each table is a text asset
/// of the boot scene, parsed once and then dropped; the rows keep their table order.
class ItemDatabase final : public engine::Component, public AutoInitService {
public:
  using Table = OrderedMap<ItemData>;

  void Fields(engine::FieldSink& f);
  void InitService(ServiceLocator& serviceLocator) override;

  /// Parses the tables not parsed yet, consumables first, then currencies, then upgrades. A table whose
  /// asset is not set is empty, with one error naming the field; one that does not parse is empty too.
  void LoadDictionaries();

  /// The row of `id` with its kind set: the consumables are asked first, then the currencies, then the
  /// upgrades, so an id in two tables is a consumable. Nothing for an empty or unknown id.
  std::optional<ItemData> GetPreIdItemData(std::string_view id);
  /// As GetPreIdItemData, with `id` filled from the id asked for (a row may leave it out).
  std::optional<ItemData> GetItemData(std::string_view id);
  /// The row's price in coins; -1 without a row.
  std::int32_t GetPrice(std::string_view id);
  /// The localised text of the row's name key; without a row, the localised id itself.
  std::string GetName(std::string_view id);

  const Table& consumableDatabase();
  const Table& currencyDatabase();
  const Table& permaUpgradeDatabase();

  engine::AssetRef<engine::TextAsset> m_consumableJson;
  engine::AssetRef<engine::TextAsset> m_currencyJson;
  engine::AssetRef<engine::TextAsset> m_permaUpgradesJson;

private:
  void LoadTable(engine::AssetRef<engine::TextAsset>& asset, const char* field, Table& table, bool& loaded);

  Table m_consumables;
  Table m_currencies;
  Table m_permaUpgrades;
  bool m_consumablesLoaded = false;
  bool m_currenciesLoaded = false;
  bool m_permaUpgradesLoaded = false;
};

}  // namespace game
