#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "economy/items/currency.h"
#include "economy/items/ordered_map.h"
#include "economy/save/wallet.h"

namespace game {

/// The wallet of the save service: exactly the currencies "coin" and "heartPiece", made by the item
/// factory. Kept in memory only. Another id changes nothing and counts 0, with a warning naming it.
class SavedWallet final : public Wallet {
public:
  SavedWallet() { Load(); }

  void AddTemp(std::string_view id, std::int32_t quantity) override;
  void AddPermanent(std::string_view id, std::int32_t quantity) override;
  bool Remove(std::string_view id, std::int32_t quantity) override;
  std::int32_t GetTotalQuantity(std::string_view id) const override;
  std::int32_t GetTempQuantity(std::string_view id) const override;
  std::int32_t GetPermanentQuantity(std::string_view id) const override;
  std::vector<Currency*> allCurrencies() const override;
  std::vector<Currency*> LockInTempCurrency() override;
  void ClearTemp() override;

  /// Starts afresh: both currencies at 0.
  void Load();
  const OrderedMap<std::unique_ptr<Currency>>& cachedCurrencies() const { return m_cachedCurrencies; }

  /// The record has no slot-file form; these only say so.
  nlohmann::json GetSaveData() const;
  void LoadData(const nlohmann::json& given) const;

private:
  /// The currency of `id`; null, with a warning naming the id and what was asked, for any other id.
  Currency* Find(std::string_view id, const char* operation) const;

  OrderedMap<std::unique_ptr<Currency>> m_cachedCurrencies;
};

}  // namespace game
