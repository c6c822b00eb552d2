// The event bus: exact-class dispatch over a snapshot, duplicates, nested raises, throwing listeners and
// listeners whose objects died without unsubscribing.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::test::CallLog;
using Calls = std::vector<std::string>;

// Gives the tests a second event class, one that is listened to but not raised.
class OtherEvent final : public PixelEvent {};

/// A listener component; `onPause` lets a case make it do something while it is being called.
class Listener final : public engine::Component {
public:
  // Logs before running the hook, so the call is on record even if the hook throws, raises another
  // event or destroys something.
  void OnPause(const PauseEvent& e) {
    log->Add(Name() + (e.paused() ? " paused" : " running"));
    if (onPause) onPause(e);
  }
  void OnOther(const OtherEvent&) { log->Add(Name() + " other"); }
  void OnAny(const PixelEvent&) { log->Add(Name() + " any"); }
  // Has to be set before the first event arrives, because the handlers do not check it; Make does
  // so.
  CallLog* log = nullptr;
  std::function<void(const PauseEvent&)> onPause;
};

class EventBusTest : public engine::test::EngineTest {
protected:
  Listener& Make(const std::string& name) {
    Listener& l = engine::SceneObject::Create(name).AddComponent<Listener>();
    l.log = &m_log;
    return l;
  }
  // Looked up on every use and not kept, because a test may construct another engine, which has
  // its own bus.
  EventBus& Bus() { return EventBus::instance(); }
};

// One rule of the bus. setUp subscribes the listeners and installs hooks, then a paused event is
// raised `raises` times. `expected` holds every call of the case, including those from events
// raised inside setUp.
struct BusCase {
  const char* name;
  std::function<void(EventBusTest&, EventBus&, Listener&, Listener&, Listener&)> setUp;
  int raises;
  Calls expected;
};

TEST_F(EventBusTest, DispatchRules) {
  const BusCase cases[] = {
      {"self-unsubscribe during a raise is called once and not again",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener&, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         // The hook runs after this set-up function has returned. What it captured refers to the
         // bus and listeners themselves, which last until the case ends.
         a.onPause = [&](const PauseEvent&) { bus.RemoveListener(a, &Listener::OnPause); };
       },
       2, {"A paused"}},
      {"a subscribe during a raise is first called by the next one",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         a.onPause = [&](const PauseEvent&) {
           // The count is 1 only in the first raise, so B is added once. That raise works from a
           // snapshot holding A alone, and the second one calls A and then B.
           if (bus.ListenerCount<PauseEvent>() == 1) bus.AddListener(b, &Listener::OnPause);
         };
       },
       2, {"A paused", "A paused", "B paused"}},
      {"a listener removed by an earlier one is still called in that raise",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         bus.AddListener(b, &Listener::OnPause);
         // The first raise took its snapshot with both listeners in it, so B is still called. In
         // the second raise only A is left, and removing B again does nothing.
         a.onPause = [&](const PauseEvent&) { bus.RemoveListener(b, &Listener::OnPause); };
       },
       2, {"A paused", "B paused", "A paused"}},
      {"double subscription gives two calls, one remove leaves one",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         bus.AddListener(b, &Listener::OnPause);
         bus.AddListener(a, &Listener::OnPause);
         // Raised during the set-up, this gives A, B, A. After one removal the list is A, B, so
         // the counted raise adds two more calls, five in all.
         bus.Raise(PauseEvent(true, false));
         bus.RemoveListener(a, &Listener::OnPause);   // the last occurrence: A stays first
       },
       1, {"A paused", "B paused", "A paused", "A paused", "B paused"}},
      {"a PixelEvent listener is never called",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener&, Listener&) {
         // Subscribes for the base class itself. Dispatch goes by the exact class of the event, so
         // a PauseEvent does not reach this listener.
         bus.AddListener<PixelEvent>(a, &Listener::OnAny);
       },
       1, {}},
      {"a class without listeners does nothing",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener&, Listener&) {
         bus.AddListener(a, &Listener::OnOther);
       },
       1, {}},
      {"a nested raise completes before the outer dispatch goes on",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         bus.AddListener(b, &Listener::OnPause);
         a.onPause = [&](const PauseEvent& e) {
           // The check ends the recursion: the nested event is not paused, so A does not raise
           // again. A and B both hear the nested event before B hears the outer one.
           if (e.paused()) bus.Raise(PauseEvent(false, false));
         };
       },
       1, {"A paused", "A running", "B running", "B paused"}},
      {"a throwing listener is logged and the later listeners still run",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         bus.AddListener(b, &Listener::OnPause);
         // Throwing does not unsubscribe A, so it is called and logged in both raises.
         a.onPause = [](const PauseEvent&) { throw std::runtime_error("boom"); };
       },
       2, {"A paused", "B paused", "A paused", "B paused"}},
      {"a destroyed component that never unsubscribed is not called",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener&) {
         bus.AddListener(a, &Listener::OnPause);
         bus.AddListener(b, &Listener::OnPause);
         engine::DestroyNow(a.Object());
       },
       1, {"B paused"}},
      {"even when an earlier listener of the same dispatch destroyed it",
       [](EventBusTest&, EventBus& bus, Listener& a, Listener& b, Listener& c) {
         bus.AddListener(a, &Listener::OnPause);
         bus.AddListener(b, &Listener::OnPause);
         bus.AddListener(c, &Listener::OnPause);
         // B dies after the snapshot was taken and before its turn. Unlike a listener that was
         // merely removed, a dead one is skipped, so life has to be checked right before each
         // call.
         a.onPause = [&](const PauseEvent&) { engine::DestroyNow(b.Object()); };
       },
       1, {"A paused", "C paused"}},
  };
  for (const BusCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture capture;
    engine::Engine fresh;   // an empty bus for each case
    // The log belongs to the fixture and outlives the cases, so the calls of the previous one are
    // dropped here.
    m_log.Clear();
    // Created after the fresh engine, so the listeners belong to the same engine as the bus they
    // subscribe to.
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& cc = Make("C");
    c.setUp(*this, Bus(), a, b, cc);
    for (int i = 0; i < c.raises; ++i) Bus().Raise(PauseEvent(true, false));
    EXPECT_EQ(m_log.Take(), c.expected);
    // The case is recognised by a word in its name, so renaming it changes which errors are
    // expected. It logs one error for each raise, here 2, and the other cases log none.
    const bool throws = std::string(c.name).find("throwing") != std::string::npos;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), throws ? c.raises : 0);
    if (throws) {
      EXPECT_TRUE(capture.HasContaining(engine::LogLevel::Error, "of game::PauseEvent threw: boom"));
      EXPECT_TRUE(capture.HasContaining(engine::LogLevel::Error, "Listener game::(anonymous namespace)::Listener"));
    }
  }
}

TEST_F(EventBusTest, ANullEventDoesNothingAndTheLastRemoveDropsTheEntry) {
  Listener& a = Make("A");
  Bus().AddListener(a, &Listener::OnPause);
  Bus().Raise(static_cast<const PixelEvent*>(nullptr));
  EXPECT_TRUE(m_log.Take().empty());
  Bus().RemoveListener(a, &Listener::OnPause);
  // The event class itself is gone from the bus, not just left with an empty list.
  EXPECT_FALSE(Bus().HasEntry<PauseEvent>());
  Bus().RemoveListener(a, &Listener::OnPause);   // not subscribed: nothing
  Bus().Raise(PauseEvent(true, true, "PauseMenu"));
  EXPECT_TRUE(m_log.Take().empty());
}

/// A plain listener that forgets to unsubscribe.
struct PlainListener final : Trackable {
  void OnPause(const PauseEvent&) { ++calls; }
  int calls = 0;
};

TEST_F(EventBusTest, APlainListenerThatDiedIsSkippedAndPruned) {
  // Held by pointer so that the test can end its life between two raises, while the survivor lives
  // on.
  auto listener = std::make_unique<PlainListener>();
  PlainListener survivor;
  Bus().AddListener(*listener, &PlainListener::OnPause);
  Bus().AddListener(survivor, &PlainListener::OnPause);
  Bus().Raise(PauseEvent(true, false));
  EXPECT_EQ(listener->calls, 1);
  listener.reset();
  Bus().Raise(PauseEvent(true, false));
  EXPECT_EQ(survivor.calls, 2);
  // The dead listener is no longer counted although nobody removed it.
  EXPECT_EQ(Bus().ListenerCount<PauseEvent>(), 1u);
}

/// A listener whose handler sits in a base class that is not its first base.
class PauseHandler {
public:
  virtual ~PauseHandler() = default;
  void OnPause(const PauseEvent&) { ++calls; }
  int calls = 0;
};
// PauseHandler is the second base, so a pointer to that part differs from a pointer to the whole
// object.
class DerivedListener final : public engine::Component, public PauseHandler {};

TEST_F(EventBusTest, AListenerAddedThroughItsClassIsRemovedThroughItsBase) {
  DerivedListener& d = engine::SceneObject::Create("D").AddComponent<DerivedListener>();
  Bus().AddListener(d, &PauseHandler::OnPause);
  Bus().Raise(PauseEvent(true, false));
  // Added through the whole object and removed through its base part, the listener must still give
  // the same key. Otherwise the removal would find nothing and the second raise would count 2.
  PauseHandler& asBase = d;
  Bus().RemoveListener(asBase, &PauseHandler::OnPause);
  Bus().Raise(PauseEvent(true, false));
  EXPECT_EQ(d.calls, 1);
  EXPECT_FALSE(Bus().HasEntry<PauseEvent>());
  Bus().AddListener(d, &PauseHandler::OnPause);
  engine::DestroyNow(d.Object());   // a component behind a plain base still dies with its object
  EXPECT_EQ(Bus().ListenerCount<PauseEvent>(), 0u);
}

}  // namespace
}  // namespace game
