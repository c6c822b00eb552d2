/*
 * Answers purchase requests by raising the service's own events instead of contacting a store.
 * Product data and restore answers are raised inside the call, so listeners must be added
 * beforehand; a purchase runs as a routine and is answered later. Awake sets the refusal flag that
 * the three requests test first.
 */
#include "economy/purchases/stub_purchase_service.h"

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/util/random.h"

namespace game {

void StubPurchaseService::Fields(engine::FieldSink& f) { f.Add("_testSuccess", _testSuccess); }

void StubPurchaseService::Awake() {
  if (engine::Application::isDevelopmentBuild()) return;
  // The flag is needed besides SetEnabled(false): the requests test m_refused, not whether the
  // component is enabled.
  m_refused = true;
  engine::Log::Error("StubPurchaseService is a test stub and does not run in release builds", &Object());
  SetEnabled(false);
}

void StubPurchaseService::RequestProductData(const std::vector<std::string>&) {
  if (m_refused) return;
  (_testSuccess ? RequestProductDataSuccessEvent : RequestProductDataFailedEvent).Raise(*this, {});
}

void StubPurchaseService::RestoreCompletedTransactions() {
  if (m_refused) return;
  (_testSuccess ? RestoreCompletedTransactionsSuccessEvent : RestoreCompletedTransactionsFailedEvent).Raise(*this, {});
}

void StubPurchaseService::PurchaseProduct(const std::string&, int) {
  if (m_refused) return;
  StartRoutine(FakePurchase(), "FakePurchase");
}

engine::Routine StubPurchaseService::FakePurchase() {
  co_await engine::Seconds(engine::Engine::Current().Service<engine::Random>().Range(0.0f, 1.0f));
  // Read after the wait, so changing _testSuccess while a purchase is pending changes its answer.
  if (_testSuccess) {
    PurchaseServiceEventArgs args;
    args.Message = "testing";
    args.Transaction = std::make_shared<SimpleTransactionInfo>(FAKE_PRODUCT, FAKE_RECEIPT, 1, FAKE_TRANSACTION);
    PurchaseProductSuccessEvent.Raise(*this, args);
  } else {
    PurchaseProductFailedEvent.Raise(*this, {});
  }
}

}  // namespace game
