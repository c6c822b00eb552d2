#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/i_saveable.h"

namespace game {

class Currency;

/// The run's purse of currencies: what was picked up in the level being played (temporary) and what is
/// kept (locked in). The save service holds the one wallet under this type.
class Wallet : public ISaveable {
public:
  virtual void AddTemp(std::string_view id, std::int32_t quantity) = 0;
  virtual void AddPermanent(std::string_view id, std::int32_t quantity) = 0;
  /// Takes `quantity` from the temporary count first, the rest from the locked-in one; false and nothing
  /// changed when the total is below it.
  virtual bool Remove(std::string_view id, std::int32_t quantity) = 0;
  virtual std::int32_t GetTotalQuantity(std::string_view id) const = 0;
  virtual std::int32_t GetTempQuantity(std::string_view id) const = 0;
  virtual std::int32_t GetPermanentQuantity(std::string_view id) const = 0;
  virtual std::vector<Currency*> allCurrencies() const = 0;
  /// Moves every temporary count above 0 into the locked-in one; the currencies so changed.
  virtual std::vector<Currency*> LockInTempCurrency() = 0;
  virtual void ClearTemp() = 0;
};

}  // namespace game
