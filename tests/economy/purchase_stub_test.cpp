// The purchase service's test stub: the scripted outcome of every request, the fake transaction of a
// purchase after at most a second, and its refusal to run in a release build, where it would grant
// purchases without payment.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/purchases/stub_purchase_service.h"
#include "engine/core/app/development_build_override.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Heard = std::vector<std::string>;

// Records in m_heard, in order, what the stub announces. Handlers are registered with the
// fixture's own address as their owner, which is also the key for removing them.
class PurchaseStubTest : public engine::test::EngineTest {
protected:
  // The override is not tied to one test object, so it is cleared here; otherwise the release test
  // would change how later tests run, even when it fails halfway.
  ~PurchaseStubTest() override { engine::SetDevelopmentBuildOverride(std::nullopt); }

  /// The stub, awake, registered and with a handler on every event recording its name.
  StubPurchaseService& MakeStub(bool success) {
    ServiceLocator& locator = engine::SceneObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    // Created asleep because the stub decides at wake whether it may run. The scripted outcome and
    // the registration are in place before WakeTree.
    engine::SceneObject& object = m_engine.CreateObjectAsleep("Purchases");
    StubPurchaseService& stub = object.AddComponent<StubPurchaseService>();
    stub._testSuccess = success;
    locator.RegisterService<PurchaseService>(object.AddComponent<PurchaseServiceRegistration>());
    m_engine.WakeTree(object);
    // Fetched back through the locator, so the handlers below also prove that the registration
    // leads to the stub.
    PurchaseService& service = *locator.GetService<PurchaseService>().Get();
    // The lambda keeps the bare pointer, which is fine for the string literals passed here but
    // would dangle for a temporary string's text.
    const auto record = [this](const char* name) {
      return PurchaseServiceHandler{this, [this, name](PurchaseService&, const PurchaseEventArgs&) { m_heard.push_back(name); }};
    };
    service.AddRequestProductDataSuccessEvent(record("data ok"));
    service.AddRequestProductDataFailedEvent(record("data failed"));
    service.AddPurchaseProductSuccessEvent({this, [this](PurchaseService&, const PurchaseServiceEventArgs& e) {
                                              m_heard.push_back("bought: " + e.Message);
                                              m_transaction = e.Transaction;
                                            }});
    service.AddPurchaseProductFailedEvent(record("purchase failed"));
    service.AddPurchaseProductCancelledEvent(record("purchase cancelled"));
    service.AddRestoreCompletedTransactionsSuccessEvent(record("restore ok"));
    service.AddRestoreCompletedTransactionsFailedEvent(record("restore failed"));
    return stub;
  }

  /// Every request once, then a second and a frame for the purchase.
  void AskEverything(PurchaseService& service) {
    // Time does not advance in here; both callers run Step(61) themselves, which lets one of them
    // look at the answers that come at once. The purchase is asked for last and also answers last.
    service.RequestProductData({"a", "b"});
    service.RestoreCompletedTransactions();
    service.PurchaseProduct("anything", 3);
  }

  Heard m_heard;
  // Shared ownership keeps the transaction readable after the stub that made it is destroyed.
  std::shared_ptr<const TransactionInfo> m_transaction;
};

TEST_F(PurchaseStubTest, EveryRequestAnswersTheScriptedOutcomeAndAPurchaseComesWithinASecond) {
  struct Case {
    bool success;
    Heard heard;
  };
  for (const Case& c : {Case{true, {"data ok", "restore ok", "bought: testing"}},
                        Case{false, {"data failed", "restore failed", "purchase failed"}}}) {
    SCOPED_TRACE(c.success ? "success" : "failure");
    // Both cases run in one fixture, so the first case's entries would otherwise precede the
    // second's.
    m_heard.clear();
    StubPurchaseService& stub = MakeStub(c.success);
    EXPECT_TRUE(stub.PurchaseEnabled());
    EXPECT_TRUE(stub.ProductDataReceived());
    AskEverything(stub);
    // Compares with the first two expected entries: a purchase answered at once would make three
    // and fail.
    EXPECT_EQ(m_heard, Heard(c.heard.begin(), c.heard.begin() + 2)) << "the data and restore answers at once";
    Step(61);   // a second and one frame
    EXPECT_EQ(m_heard, c.heard);
    EXPECT_TRUE(stub.getAllSavedTransactions().empty());
    // Removes this case's stub immediately, before the next one is made.
    engine::DestroyNow(&stub.Object());
  }
  // Set in the success case and left alone by the failure case, whose handler records just a name.
  // The request was for 3 of "anything", so the fixed id and the quantity 1 show that the
  // arguments are not copied.
  ASSERT_NE(m_transaction, nullptr);
  EXPECT_EQ(m_transaction->productIdentifier(), "fakedproductid");
  EXPECT_FALSE(m_transaction->transactionReceipt().empty());
  EXPECT_EQ(m_transaction->quantity(), 1);
  EXPECT_EQ(m_transaction->transactionIdentifier(), "fake-tid");
}

TEST_F(PurchaseStubTest, InAReleaseBuildTheStubRefusesAtWakeAndAnswersNothing) {
  engine::SetDevelopmentBuildOverride(false);
  // Must exist before MakeStub, since the refusal is logged while the stub wakes.
  engine::test::LogCapture log;
  StubPurchaseService& stub = MakeStub(true);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error,
                                "StubPurchaseService is a test stub and does not run in release builds"));
  EXPECT_FALSE(stub.IsEnabled());
  EXPECT_FALSE(stub.PurchaseEnabled());
  AskEverything(stub);
  // Runs past the purchase delay, so a late answer would be caught too.
  Step(61);
  EXPECT_TRUE(m_heard.empty());
  EXPECT_EQ(m_transaction, nullptr);
}

TEST_F(PurchaseStubTest, ARemovedHandlerIsNoLongerCalled) {
  StubPurchaseService& stub = MakeStub(true);
  stub.RemoveRequestProductDataSuccessEvent(this);
  // The stub is scripted to succeed, so a handler still attached would record "data ok".
  stub.RequestProductData({});
  EXPECT_TRUE(m_heard.empty());
}

}  // namespace
}  // namespace game
