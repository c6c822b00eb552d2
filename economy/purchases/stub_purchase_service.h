#pragma once

#include "economy/purchases/purchase_service.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "framework/services/generic_mb_service_registration.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// A purchase service for tests: every request answers the scripted outcome (`_testSuccess`), a purchase
/// after a random 0 to 1 s of engine time, with a fake transaction; it never reaches a store. A release
/// build must never grant a purchase without payment, so there it refuses to run: it logs an error when
/// it wakes, disables itself and answers nothing.
class StubPurchaseService final : public engine::Component, public PurchaseService {
public:
  static constexpr const char* FAKE_PRODUCT = "fakedproductid";
  static constexpr const char* FAKE_RECEIPT = "placeholder-receipt";
  static constexpr const char* FAKE_TRANSACTION = "fake-tid";

  void Fields(engine::FieldSink& f);
  void Awake() override;

  void AddRequestProductDataSuccessEvent(PurchaseServiceHandler h) override { RequestProductDataSuccessEvent.Add(h); }
  void RemoveRequestProductDataSuccessEvent(const void* o) override { RequestProductDataSuccessEvent.Remove(o); }
  void AddRequestProductDataFailedEvent(PurchaseServiceHandler h) override { RequestProductDataFailedEvent.Add(h); }
  void RemoveRequestProductDataFailedEvent(const void* o) override { RequestProductDataFailedEvent.Remove(o); }
  void AddPurchaseProductSuccessEvent(PurchaseServiceEventArgs::PurchaseServiceEventHandler h) override {
    PurchaseProductSuccessEvent.Add(h);
  }
  void RemovePurchaseProductSuccessEvent(const void* o) override { PurchaseProductSuccessEvent.Remove(o); }
  void AddPurchaseProductFailedEvent(PurchaseServiceHandler h) override { PurchaseProductFailedEvent.Add(h); }
  void RemovePurchaseProductFailedEvent(const void* o) override { PurchaseProductFailedEvent.Remove(o); }
  void AddPurchaseProductCancelledEvent(PurchaseServiceHandler h) override { PurchaseProductCancelledEvent.Add(h); }
  void RemovePurchaseProductCancelledEvent(const void* o) override { PurchaseProductCancelledEvent.Remove(o); }
  void AddRestoreCompletedTransactionsSuccessEvent(PurchaseServiceHandler h) override {
    RestoreCompletedTransactionsSuccessEvent.Add(h);
  }
  void RemoveRestoreCompletedTransactionsSuccessEvent(const void* o) override {
    RestoreCompletedTransactionsSuccessEvent.Remove(o);
  }
  void AddRestoreCompletedTransactionsFailedEvent(PurchaseServiceHandler h) override {
    RestoreCompletedTransactionsFailedEvent.Add(h);
  }
  void RemoveRestoreCompletedTransactionsFailedEvent(const void* o) override {
    RestoreCompletedTransactionsFailedEvent.Remove(o);
  }

  /// True, except in a release build.
  bool PurchaseEnabled() override { return !m_refused; }
  void RequestProductData(const std::vector<std::string>& productIds) override;
  bool ProductDataReceived() override { return !m_refused; }
  /// The product and the quantity are not looked at.
  void PurchaseProduct(const std::string& productId, int quantity) override;
  void RestoreCompletedTransactions() override;
  std::vector<std::shared_ptr<const TransactionInfo>> getAllSavedTransactions() override { return {}; }

  bool refused() const { return m_refused; }

  bool _testSuccess = true;
  PurchaseEventList<PurchaseEventArgs> RequestProductDataSuccessEvent;
  PurchaseEventList<PurchaseEventArgs> RequestProductDataFailedEvent;
  PurchaseEventList<PurchaseServiceEventArgs> PurchaseProductSuccessEvent;
  PurchaseEventList<PurchaseEventArgs> PurchaseProductFailedEvent;
  PurchaseEventList<PurchaseEventArgs> PurchaseProductCancelledEvent;   // never raised
  PurchaseEventList<PurchaseEventArgs> RestoreCompletedTransactionsSuccessEvent;
  PurchaseEventList<PurchaseEventArgs> RestoreCompletedTransactionsFailedEvent;

private:
  engine::Routine FakePurchase();

  bool m_refused = false;
};

/// Offers the StubPurchaseService on its object to the locator under PurchaseService. The game's scenes do
/// not carry it.
class PurchaseServiceRegistration final : public GenericMBServiceRegistration<PurchaseService> {};

}  // namespace game
