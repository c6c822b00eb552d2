// The delegate's removal of one occurrence of a listener that was added more than once.
#include "framework/events/delegate.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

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
    list.Add(a, &Listener::Hear);
    Listener& target = c.remove == 'A' ? a : c.remove == 'B' ? b : other;
    const ListenerKey key = Delegate<>::KeyOf(target, &Listener::Hear);
    EXPECT_EQ(c.first ? list.RemoveFirst(key) : list.RemoveLast(key), c.removed);
    list.Invoke();
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
}  // namespace game
