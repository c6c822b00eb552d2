/*
 * Keeps two currencies in memory, each with a temporary and a locked-in count, and answers reads
 * and changes by id. Amounts added as temporary either move to the locked-in count together or are
 * cleared, while spending can draw on both. Nearly every access by id goes through one lookup that
 * may yield null, so each caller has its own harmless answer for an unknown id: no change, false
 * or 0.
 */
#include "economy/save/saved_wallet.h"

#include "core/base/kinematics/real_time_text.h"
#include "economy/items/item_factory.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"

namespace game {

// Replaces the Currency objects themselves, not just their counts, so pointers obtained from
// allCurrencies or LockInTempCurrency must not be kept across a call.
void SavedWallet::Load() {
  m_cachedCurrencies.Clear();
  m_cachedCurrencies.Set(Currency::Coin, ItemFactory::CreateCurrency(Currency::Coin));
  m_cachedCurrencies.Set(Currency::HeartPiece, ItemFactory::CreateCurrency(Currency::HeartPiece));
}

// `operation` serves only the warning text; callers pass their own name so that the log shows
// which request used the unknown id.
Currency* SavedWallet::Find(std::string_view id, const char* operation) const {
  const std::unique_ptr<Currency>* currency = m_cachedCurrencies.Find(id);
  if (currency != nullptr) return currency->get();
  engine::Log::Warning("SavedWallet: " + std::string(operation) + " of '" + std::string(id) +
                       "', which is no currency of the wallet; nothing changes");
  return nullptr;
}

void SavedWallet::AddTemp(std::string_view id, std::int32_t quantity) {
  if (Currency* currency = Find(id, "AddTemp")) currency->tempQuantity += quantity;
}

void SavedWallet::AddPermanent(std::string_view id, std::int32_t quantity) {
  // An id that is no currency at all gets an error here; one that is a currency but is not held by
  // this wallet passes on to Find and gets its warning.
  if (!Currency::IsCurrency(id)) {
    engine::Log::Error("[" + engine::FormatFloat(engine::Time::time()) + "] " + std::string(id) +
                       " does not match any Currency's id. Taking no action.");
    return;
  }
  if (Currency* currency = Find(id, "AddPermanent")) currency->lockedInQuantity += quantity;
}

bool SavedWallet::Remove(std::string_view id, std::int32_t quantity) {
  Currency* currency = Find(id, "Remove");
  // The total is checked before anything is touched, so a refused removal leaves both counts as
  // they were.
  if (currency == nullptr || currency->totalQuantity() < quantity) return false;
  if (currency->tempQuantity >= quantity) {
    currency->tempQuantity -= quantity;
  } else {
    // Reads the temporary count, so it must run before that count is zeroed. With 3 temporary and
    // 10 locked in, removing 5 leaves 3 + 10 - 5 = 8 locked in and 0 temporary.
    currency->lockedInQuantity = currency->tempQuantity + currency->lockedInQuantity - quantity;
    currency->tempQuantity = 0;
  }
  return true;
}

std::int32_t SavedWallet::GetTotalQuantity(std::string_view id) const {
  const Currency* currency = Find(id, "GetTotalQuantity");
  return currency != nullptr ? currency->totalQuantity() : 0;
}

std::int32_t SavedWallet::GetTempQuantity(std::string_view id) const {
  const Currency* currency = Find(id, "GetTempQuantity");
  return currency != nullptr ? currency->tempQuantity : 0;
}

std::int32_t SavedWallet::GetPermanentQuantity(std::string_view id) const {
  const Currency* currency = Find(id, "GetPermanentQuantity");
  return currency != nullptr ? currency->lockedInQuantity : 0;
}

std::vector<Currency*> SavedWallet::allCurrencies() const {
  std::vector<Currency*> all;
  for (const auto& [id, currency] : m_cachedCurrencies) all.push_back(currency.get());
  return all;
}

std::vector<Currency*> SavedWallet::LockInTempCurrency() {
  std::vector<Currency*> changed;
  for (auto& [id, currency] : m_cachedCurrencies) {
    if (currency->tempQuantity <= 0) continue;
    currency->lockedInQuantity += currency->tempQuantity;
    currency->tempQuantity = 0;
    changed.push_back(currency.get());
  }
  return changed;
}

void SavedWallet::ClearTemp() {
  for (auto& [id, currency] : m_cachedCurrencies) currency->tempQuantity = 0;
}

nlohmann::json SavedWallet::GetSaveData() const {
  engine::Log::Warning(RealTimeText() + " Saves for SavedWallet is not implemented!");
  return nullptr;
}

void SavedWallet::LoadData(const nlohmann::json& given) const {
  engine::Log::Info(RealTimeText() + " Load not implemented for SavedWallet data. We got object " + given.type_name());
}

}  // namespace game
