// The notification bus: names without letter case, refused duplicates, properties, bodyAsBool on every kind
// of body, and handlers that change the list while it is dispatched.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/notifications/notification_bus.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Calls = std::vector<std::string>;

// A scene component that writes each call to a shared log as "name type bool", for example "H
// loading false". The order of the lines is the order of dispatch.
class Handler final : public engine::Component {
public:
  void OnNote(const Notification& n) {
    log->Add(Name() + " " + n.type() + (n.bodyAsBool() ? " true" : " false"));
    // Runs after the log line is written, so a call is recorded even when `then` throws or removes
    // this handler from the bus.
    if (then) then(n);
  }
  void OnOther(const Notification& n) { log->Add(Name() + " other " + n.type()); }
  // Used without a null check, so it has to be set before the first notification arrives; Make
  // does that.
  engine::test::CallLog* log = nullptr;
  std::function<void(const Notification&)> then;
};

class NotificationBusTest : public engine::test::EngineTest {
protected:
  // The scene object owns the component, so the reference is good only until that object is
  // destroyed.
  Handler& Make(const std::string& name) {
    Handler& h = engine::SceneObject::Create(name).AddComponent<Handler>();
    h.log = &m_log;
    return h;
  }
  NotificationBus& Bus() { return NotificationBus::instance(); }
};

// Subscribes as "Loading" and sends as "LOADING". The handler is found, and it sees the type in
// lower case.
TEST_F(NotificationBusTest, NamesMatchWithoutLetterCase) {
  Handler& h = Make("H");
  EXPECT_TRUE(NotificationBus::AddHandler("Loading", h, &Handler::OnNote));
  NotificationBus::SendWithBody("LOADING", false);
  EXPECT_EQ(m_log.Take(), (Calls{"H loading false"}));
  Bus().Send("nobody listens");   // nothing
  EXPECT_TRUE(m_log.Take().empty());
}

// A handler is identified by name without case, target and method together. Changing the method
// alone makes a new entry, while changing only the case of the name does not.
TEST_F(NotificationBusTest, ADuplicateIsRefusedAndRemoveTakesTheFirst) {
  Handler& h = Make("H");
  EXPECT_TRUE(Bus().Add(AppNotifications::LOADING, h, &Handler::OnNote));
  EXPECT_FALSE(Bus().Add("loading", h, &Handler::OnNote));
  EXPECT_TRUE(Bus().Add("loading", h, &Handler::OnOther));   // another method is another handler
  // Both entries are called, in the order they were added.
  Bus().Send("loading", true);
  EXPECT_EQ(m_log.Take(), (Calls{"H loading true", "H other loading"}));
  EXPECT_TRUE(Bus().Remove("loading", h, &Handler::OnNote));
  // The call before took out the only OnNote entry, so nothing matches now, although OnOther is
  // still listed under the name.
  EXPECT_FALSE(Bus().Remove("loading", h, &Handler::OnNote));
  EXPECT_FALSE(Bus().Remove("unknown", h, &Handler::OnNote));
  EXPECT_TRUE(Bus().HasList("unknown")) << "removing from an unknown name makes an empty list";
}

// Keeper is a plain Trackable and not a scene component, so this also shows that the bus accepts
// such targets.
TEST_F(NotificationBusTest, PropertiesKeepOrderAndTheLaterOfTwoEqualKeys) {
  std::optional<Notification> seen;
  struct Keeper final : Trackable {
    // Stores a copy, because the checks run after the dispatch has ended.
    void On(const Notification& n) { seen->emplace(n); }
    std::optional<Notification>* seen;
  } keeper;
  keeper.seen = &seen;
  Bus().Add("level", keeper, &Keeper::On);
  // Three pairs make two properties: the second "name" replaces the value "forest" with "cave" but
  // keeps the first position, ahead of "index".
  Bus().SendWith("Level", {{"name", "forest"}, {"index", 3}, {"name", "cave"}});
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->propertyNames(), (std::vector<std::string>{"name", "index"}));
  std::optional<std::string> text;
  EXPECT_TRUE(seen->TryGet("name", text));
  EXPECT_EQ(text, "cave");
  // A read of the wrong kind does more than return false: it also empties `text`, which still held
  // "cave" from the read before.
  EXPECT_FALSE(seen->TryGet("index", text)) << "a number asked as text";
  EXPECT_FALSE(text.has_value());
  std::optional<double> number;
  EXPECT_TRUE(seen->TryGet("index", number));
  EXPECT_EQ(number, 3.0);
  EXPECT_FALSE(seen->TryGet("missing", number));
  Notification withNone("x");
  withNone.Set("empty", nullptr);
  // A property set to null reads as absent, just like the name that was never set.
  EXPECT_FALSE(withNone.TryGet("empty", number));
  EXPECT_EQ(seen->ToString(), "Notification[type: level, body: ]");
  withNone.SetType("MiXed");
  EXPECT_EQ(withNone.type(), "MiXed") << "the setter does not lower-case";
}

// Numbers are true unless zero, and text counts only as "true" or "false" in any letter case.
// Other text and objects give false with one warning, while a missing body gives false silently.
TEST_F(NotificationBusTest, BodyAsBool) {
  Handler& camera = Make("Camera");
  struct Case {
    const char* name;
    NotificationValue body;
    bool expected;
    bool warns;
  };
  const Case cases[] = {
      {"none", {}, false, false},
      {"true", true, true, false},
      {"zero", 0, false, false},
      {"2.5", 2.5, true, false},
      {"TRUE text", "TRUE", true, false},
      {"False text", "False", false, false},
      {"yes", "yes", false, true},
      {"an object", engine::Ref<engine::Component>(&camera), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture capture;
    EXPECT_EQ(Notification("Probe", c.body).bodyAsBool(), c.expected);
    EXPECT_EQ(capture.Count(LogLevel::Warning), c.warns ? 1 : 0);
    if (c.warns) {
      // The constructor lower-cases the type, so "Probe" appears as 'probe' in the warning.
      EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "'probe'"));
    }
  }
  EXPECT_EQ(Notification("x", 2.5).ToString(), "Notification[type: x, body: 2.5]");
  // An object body is printed by its name, here "Camera".
  EXPECT_EQ(Notification("x", engine::Ref<engine::Component>(&camera)).ToString(),
            "Notification[type: x, body: Camera]");
}

// Each send works through the entries that were there when it began. The first send calls A and B,
// and during it A leaves and C joins, so the second calls B and C.
TEST_F(NotificationBusTest, HandlersMayChangeTheListDuringDispatch) {
  engine::test::LogCapture capture;
  Handler& a = Make("A");
  Handler& b = Make("B");
  Handler& c = Make("C");
  Bus().Add("tick", a, &Handler::OnNote);
  Bus().Add("tick", b, &Handler::OnNote);
  a.then = [&](const Notification&) {
    Bus().Remove("tick", a, &Handler::OnNote);   // itself
    Bus().Add("tick", c, &Handler::OnNote);      // first called by the next send
  };
  // An exception from one handler is logged and does not stop the rest: in the second send C is
  // still called after B has thrown.
  b.then = [](const Notification&) { throw std::runtime_error("handler failed"); };
  Bus().Send("tick");
  EXPECT_EQ(m_log.Take(), (Calls{"A tick false", "B tick false"}));
  Bus().Send("tick");
  EXPECT_EQ(m_log.Take(), (Calls{"B tick false", "C tick false"}));
  // B threw once in each of the two sends so far. The third send below adds another error, so this
  // count has to be taken before it.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "notification 'tick'"));
  engine::DestroyNow(c.Object());   // never unsubscribed
  Bus().Send("tick");
  // The bus passes over the entry of the destroyed C instead of calling it.
  EXPECT_EQ(m_log.Take(), (Calls{"B tick false"}));
}

}  // namespace
}  // namespace game
