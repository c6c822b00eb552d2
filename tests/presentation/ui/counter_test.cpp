/*
 * Drives a counter frame by frame and checks the text it shows and the moment it reports its end.
 * The fixture puts a text that remembers its string beside the counter and listens for the finish.
 * The value runs linearly from start to end over the counting time and is rounded for display.
 */
#include "presentation/ui/counter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using test::StoredOvTxt;

// Keeps every reported value, so a test can check both how often the counter finished and with
// which number.
struct FinishLog final : Trackable {
  std::vector<int> values;
  void OnFinished(int v) { values.push_back(v); }
};

class CounterTest : public engine::test::EngineTest {
protected:
  // The listener is added before the counter is returned, because Count may finish inside the call
  // itself and the notice would be missed.
  Counter& MakeCounter(float seconds) {
    engine::SceneObject& o = engine::SceneObject::Create("Coins");
    m_text = &o.AddComponent<StoredOvTxt>();
    Counter& counter = o.AddComponent<Counter>();
    counter.m_countingTime = seconds;
    counter.Finished.Add(m_finished, &FinishLog::OnFinished);
    return counter;
  }
  StoredOvTxt* m_text = nullptr;
  FinishLog m_finished;
};

TEST_F(CounterTest, CountsThroughTheValuesAndFinishesOnceInTheFrameThatShowsTheEnd) {
  Counter& counter = MakeCounter(1.0f);
  counter.Count(0, 3);
  EXPECT_EQ(m_text->shown(), "0");
  // Frames of 0.1 s: 3 x t, rounded; 0.2 s gives 0.6 and 0.8 s gives 2.4.
  const char* shown[] = {"0", "1", "1", "1", "2", "2", "2", "2", "3", "3"};
  for (int frame = 0; frame < 10; ++frame) {
    Step(1, 0.1);
    EXPECT_EQ(m_text->shown(), shown[frame]) << "after " << (frame + 1) * 0.1 << " s";
    // The finish follows the shown value, not the clock: at 0.9 s, 2.7 rounds to 3 and the count
    // ends 0.1 s early.
    EXPECT_EQ(m_finished.values.size(), frame >= 8 ? 1u : 0u) << "after " << (frame + 1) * 0.1 << " s";
  }
  EXPECT_EQ(m_finished.values, std::vector<int>{3});
  EXPECT_EQ(counter.current(), 3);
  EXPECT_TRUE(counter.IsEnabled());   // it does not switch itself off
}

TEST_F(CounterTest, HalvesRoundToTheEvenValue) {
  Counter& counter = MakeCounter(1.0f);
  counter.Count(0, 4);
  // Frames of 0.125 s land exactly on 0.5, 1.5, 2.5 and 3.5.
  const char* shown[] = {"0", "1", "2", "2", "2", "3", "4"};
  for (int frame = 0; frame < 7; ++frame) {
    Step(1, 0.125);
    EXPECT_EQ(m_text->shown(), shown[frame]) << "after " << (frame + 1) * 0.125 << " s";
  }
  EXPECT_EQ(m_finished.values, std::vector<int>{4});
}

TEST_F(CounterTest, ACountThatStartsAtItsEndOrHasNoTimeFinishesAtOnce) {
  struct Case {
    const char* name;
    float seconds;
    int start, final;
  };
  const Case cases[] = {
      {"start equals the end", 1.0f, 10, 10},
      {"no counting time", 0.0f, 0, 25},
      {"a negative counting time", -1.0f, 7, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by all the counters of this test, so the previous case's value has to go
    // first.
    m_finished.values.clear();
    Counter& counter = MakeCounter(c.seconds);
    counter.Count(c.start, c.final);
    EXPECT_EQ(m_text->shown(), std::to_string(c.final));
    EXPECT_EQ(m_finished.values, std::vector<int>{c.final});
    // Further frames must not report the finish a second time.
    Step(3);
    EXPECT_EQ(m_finished.values.size(), 1u);
  }
}

TEST_F(CounterTest, NegativeCountsShowTheirSign) {
  Counter& counter = MakeCounter(0.5f);
  counter.Count(-2, 2);
  EXPECT_EQ(m_text->shown(), "-2");
  // The first frame reaches -2 + 4 x 0.5 = 0 and the second reaches the end, 2.
  Step(2, 0.25);
  EXPECT_EQ(m_text->shown(), "2");
}

}  // namespace
}  // namespace game
