#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/i_saveable.h"
#include "economy/items/consumable.h"

namespace game {

/// The run's consumables: those picked up in the level being played (temporary) and those kept
/// (identified, locked in). The save service holds the one bag under this type.
class IConsumableBag : public ISaveable {
public:
  /// Copies of the temporary consumables held (quantity above 0), in the order first added.
  virtual std::vector<Consumable> temp() = 0;
  /// Copies of the locked-in consumables held, in the order first added.
  virtual std::vector<Consumable> identified() = 0;
  virtual void AddTemp(std::string_view id, std::int32_t quantity) = 0;
  virtual void AddPermanent(std::string_view id, std::int32_t quantity) = 0;
  /// False, and nothing taken, when the two counts together cannot give `quantity`.
  virtual bool Remove(std::string_view id, std::int32_t quantity) = 0;
  /// Moves every temporary count into the locked-in one; copies of the temporary entries as they were.
  virtual std::vector<Consumable> LockInTempConsumables() = 0;
  virtual void ClearTemp() = 0;
};

}  // namespace game
