// The delegate: removing one occurrence of a listener added more than once, and the life of a target
// seen through an interface.
#include "framework/events/delegate.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"

namespace game {
namespace {

// An aggregate with a base class, so the first braces in an initialiser such as {{}, &heard, 'A'}
// are for Trackable. Each call appends the name, which makes the string a record of the call
// order.
struct Listener final : Trackable {
  std::string* heard = nullptr;
  char name = '?';
  void Hear() { *heard += name; }
};

TEST(DelegateTest, RemoveFirstAndRemoveLastTakeOneOccurrenceFromTheirEnd) {
  struct Case {
    const char* name;
    char remove;        // whose key is removed
    bool first;         // RemoveFirst, else RemoveLast
    bool removed;
    const char* heard;  // the list called afterwards
  };
  const Case cases[] = {
      {"the first of two", 'A', true, true, "BA"},
      {"the last of two", 'A', false, true, "AB"},
      {"the only one, from the front", 'B', true, true, "AA"},
      {"the only one, from the back", 'B', false, true, "AA"},
      {"one never added", 'C', true, false, "ABA"},
      {"one never added, from the back", 'C', false, false, "ABA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string heard;
    Listener a{{}, &heard, 'A'}, b{{}, &heard, 'B'}, other{{}, &heard, 'C'};
    Delegate<> list("test");
    list.Add(a, &Listener::Hear);
    list.Add(b, &Listener::Hear);
    // The list is now A, B, A. Taking the first A leaves "BA" and taking the last leaves "AB", so
    // the string shows which end was searched.
    list.Add(a, &Listener::Hear);
    Listener& target = c.remove == 'A' ? a : c.remove == 'B' ? b : other;
    // The key stands for the target together with its method, so both entries of A share one key.
    const ListenerKey key = Delegate<>::KeyOf(target, &Listener::Hear);
    // The result tells whether an entry was found; for C nothing is, and all three calls remain.
    EXPECT_EQ(c.first ? list.RemoveFirst(key) : list.RemoveLast(key), c.removed);
    list.Invoke();
    EXPECT_EQ(heard, c.heard);
  }
}

/// An interface listened to through itself; it promises Trackable or component implementers.
struct IHearer {
  using ImplementedByComponentOrTrackable = void;
  virtual ~IHearer() = default;
  virtual void Hear() = 0;
};
// IHearer itself does not derive from Trackable, so the delegate has to discover the tracking from
// the object behind the reference.
struct TrackedHearer final : IHearer, Trackable {
  int* heard = nullptr;
  void Hear() override { ++*heard; }
};
struct UntrackedHearer final : IHearer {   // breaks the interface's promise
  int* heard = nullptr;
  void Hear() override { ++*heard; }
};

TEST(DelegateTest, ATrackableSeenThroughAnInterfaceIsSkippedOnceDead) {
  int heard = 0;
  Delegate<> list("test");
  engine::test::LogCapture log;
  {
    // The inner scope ends the target's life while the list still holds it. The second Invoke must
    // skip that entry, so the count stays at 1.
    TrackedHearer target;
    target.heard = &heard;
    IHearer& seen = target;
    list.Add(seen, &IHearer::Hear);
    list.Invoke();
  }
  list.Invoke();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(DelegateTest, APlainObjectBehindAnInterfaceThatPromisedOtherwiseIsLoggedWhenAdded) {
  int heard = 0;
  Delegate<> list("test");
  engine::test::LogCapture log;
  UntrackedHearer target;
  target.heard = &heard;
  IHearer& seen = target;
  list.Add(seen, &IHearer::Hear);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // The message names the implementing class, although Add was given only an IHearer.
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "UntrackedHearer"));
  list.Invoke();
  EXPECT_EQ(heard, 1) << "still called: it is taken to live while it is listed";
}

}  // namespace
}  // namespace game
