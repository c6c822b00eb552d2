#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/purchases/transaction_info.h"

namespace game {

class PurchaseService;

/// The arguments of the purchase events that carry nothing.
struct PurchaseEventArgs {};

/// One handler of a purchase event: whoever added it (`owner`, the identity Remove matches) and what it
/// calls with the sender and the arguments.
template <class Args>
struct PurchaseEventHandler {
  const void* owner = nullptr;
  std::function<void(PurchaseService& sender, const Args& args)> call;
};

/// What a successful purchase hands its handlers: a message and the transaction.
struct PurchaseServiceEventArgs {
  using PurchaseServiceEventHandler = PurchaseEventHandler<PurchaseServiceEventArgs>;
  std::string Message;
  std::shared_ptr<const TransactionInfo> Transaction;
};

using PurchaseServiceHandler = PurchaseEventHandler<PurchaseEventArgs>;

/// An in-app store, reached through the service locator under this type. Nothing in the game calls it;
/// the only implementation is a test stub.
class PurchaseService {
public:
  virtual ~PurchaseService() = default;

  virtual void AddRequestProductDataSuccessEvent(PurchaseServiceHandler handler) = 0;
  virtual void RemoveRequestProductDataSuccessEvent(const void* owner) = 0;
  virtual void AddRequestProductDataFailedEvent(PurchaseServiceHandler handler) = 0;
  virtual void RemoveRequestProductDataFailedEvent(const void* owner) = 0;
  virtual void AddPurchaseProductSuccessEvent(PurchaseServiceEventArgs::PurchaseServiceEventHandler handler) = 0;
  virtual void RemovePurchaseProductSuccessEvent(const void* owner) = 0;
  virtual void AddPurchaseProductFailedEvent(PurchaseServiceHandler handler) = 0;
  virtual void RemovePurchaseProductFailedEvent(const void* owner) = 0;
  virtual void AddPurchaseProductCancelledEvent(PurchaseServiceHandler handler) = 0;
  virtual void RemovePurchaseProductCancelledEvent(const void* owner) = 0;
  virtual void AddRestoreCompletedTransactionsSuccessEvent(PurchaseServiceHandler handler) = 0;
  virtual void RemoveRestoreCompletedTransactionsSuccessEvent(const void* owner) = 0;
  virtual void AddRestoreCompletedTransactionsFailedEvent(PurchaseServiceHandler handler) = 0;
  virtual void RemoveRestoreCompletedTransactionsFailedEvent(const void* owner) = 0;

  virtual bool PurchaseEnabled() = 0;
  virtual void RequestProductData(const std::vector<std::string>& productIds) = 0;
  virtual bool ProductDataReceived() = 0;
  virtual void PurchaseProduct(const std::string& productId, int quantity) = 0;
  virtual void RestoreCompletedTransactions() = 0;
  virtual std::vector<std::shared_ptr<const TransactionInfo>> getAllSavedTransactions() = 0;
};

/// The handlers of one event, called in the order added; Remove takes the last one an owner added.
template <class Args>
class PurchaseEventList {
public:
  void Add(PurchaseEventHandler<Args> handler) { m_handlers.push_back(std::move(handler)); }
  void Remove(const void* owner) {
    for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
      if (it->owner != owner) continue;
      m_handlers.erase(std::next(it).base());
      return;
    }
  }
  bool empty() const { return m_handlers.empty(); }
  void Raise(PurchaseService& sender, const Args& args) const {
    const std::vector<PurchaseEventHandler<Args>> snapshot = m_handlers;   // a handler may remove itself
    for (const PurchaseEventHandler<Args>& handler : snapshot)
      if (handler.call) handler.call(sender, args);
  }

private:
  std::vector<PurchaseEventHandler<Args>> m_handlers;
};

}  // namespace game
