#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "economy/items/ordered_map.h"
#include "economy/save/i_consumable_bag.h"

namespace game {

/// The consumable bag of the save service, in memory only: its entries come from the item factory, and
/// nothing stores them yet (Save says so instead of pretending).
class SavedConsumableBag final : public IConsumableBag {
public:
  using Bag = OrderedMap<Consumable>;

  std::vector<Consumable> temp() override;
  std::vector<Consumable> identified() override;
  void AddTemp(std::string_view id, std::int32_t quantity) override;
  void AddPermanent(std::string_view id, std::int32_t quantity) override;
  bool Remove(std::string_view id, std::int32_t quantity) override;
  std::vector<Consumable> LockInTempConsumables() override;
  void ClearTemp() override;

  /// Empties both maps (making them when missing) and warns that the bag is not stored.
  void Load();
  /// Deletes the preference keys of an empty map; a map with entries is not stored (a warning says so).
  void Save();

  bool isDirty = false;

  /// The record has no slot-file form; these only say so.
  nlohmann::json GetSaveData() const;
  void LoadData(const nlohmann::json& given) const;

  static constexpr const char* _consumableKey = "CoNsUmAbLeS";
  static constexpr const char* _tempKey = "TeMp";
  static constexpr const char* _lockedInKey = "SoLockedIn";
  static constexpr const char* _idKey = "Ids";
  static constexpr const char* _quantityKey = "Quants";

private:
  /// Loads the bag the first time a map is needed.
  void EnsureLoaded();

  std::optional<Bag> m_cachedTempConsumables;
  std::optional<Bag> m_cachedLockedInConsumables;
};

}  // namespace game
