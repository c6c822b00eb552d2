// Typed messages: every implementing component of an active object, disabled ones included, over a snapshot.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/messages.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

/// One message with two operations, chosen by the sender (the shape of "DetectedHitFrom").
class HitReceiver {
public:
  // Virtual because the receiver is also reached through this interface; the two HitFrom overloads
  // are told apart only by the argument the sender's lambda passes.
  virtual ~HitReceiver() = default;
  virtual void HitFrom(int damage) = 0;
  virtual void HitFrom(const std::string& source) = 0;
};

// Implements the interface by inheriting it next to Component, which is how
// SendToComponents<HitReceiver> can pick it out among an object's components.
class Receiver final : public Component, public HitReceiver {
public:
  Receiver(CallLog& log, std::string id) : m_log(log), m_id(std::move(id)) {}
  void HitFrom(int damage) override {
    m_log.Add(m_id + " " + std::to_string(damage));
    // The entry is already in the log when the hook runs, so a hook that throws or destroys
    // components cannot lose it.
    if (onHit) onHit();
  }
  void HitFrom(const std::string& source) override { m_log.Add(m_id + " from " + source); }
  std::function<void()> onHit;

private:
  // All receivers of a test write to the same log, so its content shows the order of calls across
  // components.
  CallLog& m_log;
  std::string m_id;
};

// Does not implement HitReceiver, so a send must neither call nor count it.
class Bystander final : public Component {};

class MessageTest : public EngineTest {
protected:
  // Passes on the count from SendToComponents, which lets tests check how many receivers were
  // reached apart from what they logged.
  std::size_t Hit(SceneObject& o, int damage) {
    return SendToComponents<HitReceiver>(o, [&](HitReceiver& r) { r.HitFrom(damage); });
  }
};

TEST_F(MessageTest, ReachesEveryReceiverInOrderDisabledOnesIncluded) {
  SceneObject& o = SceneObject::Create("O");
  o.AddComponent<Receiver>(m_log, "A");
  o.AddComponent<Bystander>();
  o.AddComponent<Receiver>(m_log, "B").SetEnabled(false);
  EXPECT_EQ(Hit(o, 5), 2u);
  SendToComponents<HitReceiver>(o, [](HitReceiver& r) { r.HitFrom(std::string("spikes")); });
  EXPECT_EQ(m_log.Take(), (Calls{"A 5", "B 5", "A from spikes", "B from spikes"}));
}

TEST_F(MessageTest, ObjectsInactiveInTheHierarchyHearNothing) {
  SceneObject& parent = SceneObject::Create("P");
  SceneObject& child = SceneObject::Create("C", &parent);
  child.AddComponent<Receiver>(m_log, "C");
  parent.SetActive(false);
  // Only the parent was switched off; the child's zero shows that the state of its ancestors
  // counts.
  EXPECT_EQ(Hit(child, 1), 0u);
  parent.SetActive(true);
  EXPECT_EQ(Hit(child, 2), 1u);
  EXPECT_EQ(m_log.Take(), (Calls{"C 2"}));
  EXPECT_EQ(Hit(SceneObject::Create("Nobody"), 3), 0u) << "no receiver is required";
}

TEST_F(MessageTest, WorksOnTheSnapshotTakenAtTheCall) {
  SceneObject& o = SceneObject::Create("O");
  Receiver& a = o.AddComponent<Receiver>(m_log, "A");
  Receiver& b = o.AddComponent<Receiver>(m_log, "B");
  o.AddComponent<Receiver>(m_log, "C");
  a.onHit = [&] {
    DestroyNow(b);                               // destroyed meanwhile: skipped
    o.AddComponent<Receiver>(m_log, "Late");     // added meanwhile: not reached
  };
  // The snapshot holds A, B and C. B is gone before its turn and Late is not in the snapshot, so A
  // and C make 2.
  EXPECT_EQ(Hit(o, 1), 2u);
  EXPECT_EQ(m_log.Take(), (Calls{"A 1", "C 1"}));
  // The hook must go before the next send: it would destroy b, already a dangling reference, and
  // add another Late.
  a.onHit = nullptr;
  Hit(o, 2);
  EXPECT_EQ(m_log.Take(), (Calls{"A 2", "C 2", "Late 2"}));
}

TEST_F(MessageTest, AReceiverWhoseDestroyIsPendingStillHearsThisFrame) {
  SceneObject& o = SceneObject::Create("O");
  Receiver& a = o.AddComponent<Receiver>(m_log, "A");
  // Unlike DestroyNow above, this only marks the component. It still hears the first hit, and Step
  // carries the removal out before the second.
  Destroy(a);
  Hit(o, 1);
  Step();
  Hit(o, 2);
  EXPECT_EQ(m_log.Take(), (Calls{"A 1"}));
}

TEST_F(MessageTest, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
  LogCapture capture;
  SceneObject& o = SceneObject::Create("O");
  Receiver& a = o.AddComponent<Receiver>(m_log, "A");
  o.AddComponent<Receiver>(m_log, "B");
  a.onHit = [] { throw std::runtime_error("not supported"); };
  // The thrower counts as reached, so the result is 2 although one call failed.
  EXPECT_EQ(Hit(o, 1), 2u);
  EXPECT_EQ(m_log.Take(), (Calls{"A 1", "B 1"}));
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "message of Receiver on 'O' threw: not supported"));
}

}  // namespace
}  // namespace engine::test
