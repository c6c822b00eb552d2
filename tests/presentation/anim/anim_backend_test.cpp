// The completion timer shared by the bone and particle back-ends: when it fires, and how arming resets it.
#include "presentation/anim/anim_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(CompletionTimerTest, FiresOnceOnTheTickThatPassesTheArmedLength) {
  struct Op {
    bool arm;        // Arm(seconds), else Tick(seconds)
    float seconds;
  };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    const char* fired;   // one digit per tick: 1 when that tick fired
  };
  const Case cases[] = {
      {"never armed", {{false, 1.0f}, {false, 1.0f}}, "00"},
      {"a zero length stays disarmed", {{true, 0.0f}, {false, 1.0f}}, "0"},
      {"a negative length stays disarmed", {{true, -1.0f}, {false, 1.0f}}, "0"},
      {"reaching the length is not passing it", {{true, 0.5f}, {false, 0.25f}, {false, 0.25f}, {false, 0.01f}}, "001"},
      {"once, then disarmed", {{true, 0.1f}, {false, 0.2f}, {false, 0.2f}}, "10"},
      {"arming again mid-run restarts the count",
       {{true, 0.5f}, {false, 0.4f}, {true, 0.5f}, {false, 0.4f}, {false, 0.2f}}, "001"},
      {"armed again after firing", {{true, 0.1f}, {false, 0.2f}, {true, 0.1f}, {false, 0.2f}}, "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionTimer timer;
    std::string fired;
    for (const Op& op : c.ops) {
      if (op.arm) timer.Arm(op.seconds);
      else fired += timer.Tick(op.seconds) ? '1' : '0';
    }
    EXPECT_EQ(fired, c.fired);
  }
}

}  // namespace
}  // namespace game
