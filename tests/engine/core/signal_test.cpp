// Signal: the snapshot rule of an emit, and connections that end with their component.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/signal.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;
using SignalTest = EngineTest;

// Records each value it receives together with its object's name, so one shared log shows who was
// called and in what order. The log pointer must be set before an emit reaches the component,
// because OnValue uses it unchecked.
class Listener final : public Component {
public:
  void OnValue(int v) { log->Add(Name() + " " + std::to_string(v)); }
  // Not owned. It points at a log that is local to the test.
  CallLog* log = nullptr;
};

TEST_F(SignalTest, EmitCallsTheHandlersConnectedWhenItStartedInOrder) {
  Signal<int> signal;
  CallLog log;
  // Declared ahead of the first handler, which captures it by reference, and filled in only once
  // the second handler is connected. The assignment has to happen before the first Emit, or
  // Disconnect would act on an empty connection.
  Connection second;
  signal.Connect([&](int v) {
    log.Add("first " + std::to_string(v));
    if (v == 1) signal.Connect([&](int w) { log.Add("added " + std::to_string(w)); });   // runs from the next emit
    if (v == 1) second.Disconnect();                                                   // skipped from this one
  });
  second = signal.Connect([&](int v) { log.Add("second " + std::to_string(v)); });
  signal.Connect([&](int v) { log.Add("third " + std::to_string(v)); });
  signal.Emit(1);
  EXPECT_EQ(log.Take(), (Calls{"first 1", "third 1"}));
  signal.Emit(2);
  EXPECT_EQ(log.Take(), (Calls{"first 2", "third 2", "added 2"}));
  EXPECT_FALSE(second.IsConnected());
  // First, third and added remain. The checks for v == 1 keep the second emit from connecting
  // another handler, which would make this 4.
  EXPECT_EQ(signal.Count(), 3u);
}

TEST_F(SignalTest, ASubscriberDestroyedByAnEarlierHandlerOfTheSameEmitIsNotCalled) {
  Signal<int> signal;
  CallLog log;
  Listener& a = SceneObject::Create("A").AddComponent<Listener>();
  Listener& b = SceneObject::Create("B").AddComponent<Listener>();
  a.log = b.log = &log;
  // Must be connected before the two listeners, since handlers run in connection order and B has
  // to be gone by the time its turn comes. A behind it is still called, so the loss of B does not
  // end the emit.
  signal.Connect([&](int) { DestroyNow(b.Object()); });
  signal.Connect(a, &Listener::OnValue);
  const Connection toB = signal.Connect(b, &Listener::OnValue);
  signal.Emit(7);
  EXPECT_EQ(log.Take(), (Calls{"A 7"}));
  EXPECT_FALSE(toB.IsConnected());
}

TEST_F(SignalTest, ADestroyedSubscriberIsNeverCalledAgain) {
  Signal<int> signal;
  CallLog log;
  Listener& a = SceneObject::Create("A").AddComponent<Listener>();
  a.log = &log;
  int lambdaCalls = 0;
  signal.Connect(a, &Listener::OnValue);
  signal.Connect(a, [&](int) { ++lambdaCalls; });   // a handler made for `a`, capturing it
  // Destroy waits for the end of the frame, unlike DestroyNow. Both handlers therefore still run
  // for the value 1, and Step then completes the destruction.
  Destroy(a.Object());
  signal.Emit(1);   // alive until the end of the frame
  Step();
  signal.Emit(2);
  signal.Emit(3);
  EXPECT_EQ(log.Take(), (Calls{"A 1"}));
  EXPECT_EQ(lambdaCalls, 1);
  // Neither handler was disconnected by hand. Even the lambda goes, because it was connected with
  // the component as its owner.
  EXPECT_EQ(signal.Count(), 0u);
}

TEST_F(SignalTest, ConnectAllowsDuplicatesAndConnectUniqueRefusesThem) {
  Signal<int> signal;
  CallLog log;
  Listener& a = SceneObject::Create("A").AddComponent<Listener>();
  a.log = &log;
  signal.Connect(a, &Listener::OnValue);
  signal.Connect(a, &Listener::OnValue);
  signal.Emit(1);
  EXPECT_EQ(log.Take(), (Calls{"A 1", "A 1"}));

  Signal<int> unique;
  const Connection c1 = unique.ConnectUnique(a, &Listener::OnValue);
  const Connection c2 = unique.ConnectUnique(a, &Listener::OnValue);
  unique.Emit(2);
  EXPECT_EQ(log.Take(), (Calls{"A 2"}));
  // Disconnects by component and method, without needing the connection object. Both handles
  // report false afterwards, including the one from the refused second call.
  unique.Disconnect(a, &Listener::OnValue);
  unique.Emit(3);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_FALSE(c1.IsConnected());
  EXPECT_FALSE(c2.IsConnected());
}

TEST_F(SignalTest, ScopedConnectionsEndWithTheirScopeAndOutliveTheSignalSafely) {
  int calls = 0;
  // Lives outside the block of the signal, so it is still around when the signal has been
  // destroyed.
  Connection survivor;
  {
    Signal<> signal;
    {
      ScopedConnection scoped = signal.Connect([&] { ++calls; });
      signal.Emit();
    }
    signal.Emit();
    survivor = signal.Connect([&] { ++calls; });
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(survivor.IsConnected());
  survivor.Disconnect();   // the signal is gone: nothing to do, nothing to crash
}

// Traces a nested emit. Emit(1) logs outer 1, whose handler emits 2 and runs all three handlers to
// the end before returning. The outer emit then reaches destroyer 1, which deletes the signal, and
// it must stop there without touching it, so late 1 never appears.
TEST_F(SignalTest, AHandlerMayEmitAgainOrDestroyTheSignal) {
  auto signal = std::make_unique<Signal<int>>();
  CallLog log;
  signal->Connect([&](int v) {
    log.Add("outer " + std::to_string(v));
    if (v == 1) signal->Emit(2);
  });
  signal->Connect([&](int v) {
    log.Add("destroyer " + std::to_string(v));
    if (v == 1) signal.reset();
  });
  signal->Connect([&](int v) { log.Add("late " + std::to_string(v)); });
  signal->Emit(1);
  EXPECT_EQ(log.Take(), (Calls{"outer 1", "outer 2", "destroyer 2", "late 2", "destroyer 1"}));
}

TEST_F(SignalTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture capture;
  Signal<int> signal;
  Listener& owner = SceneObject::Create("Broken").AddComponent<Listener>();
  int calls = 0;
  signal.Connect(owner, [](int) { throw std::runtime_error("not supported"); });
  signal.Connect([&](int) { ++calls; });
  signal.Emit(1);
  signal.Emit(2);
  // The working handler ran on both emits and the throwing one logged on both, so an exception
  // neither stops an emit nor disconnects its handler. The message can name the component and
  // object because the handler was connected with an owner.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "signal handler of Listener on 'Broken' threw: not supported"));
}

}  // namespace
}  // namespace engine::test
