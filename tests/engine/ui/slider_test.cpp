#include "engine/ui/slider.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/ui/widget.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class SliderStepsTest : public test::UiTest {
protected:
  Slider& MakeSlider(int steps) {
    Slider& s = m_engine.CreateObject("Bar").AddComponent<Slider>();
    s.SetNumberOfSteps(steps);
    return s;
  }
};

// A number of steps n cuts the bar into n equal parts: the options bars' fifths and 0.2 key moves must land
// exactly on their marks, so a listener comparing against 0.4 or 0.6 sees those numbers.
TEST_F(SliderStepsTest, StepsCutTheBarIntoEqualParts) {
  struct Case {
    const char* name;
    int steps;
    std::vector<float> writes;   // written one after another
    float value;                 // read after the last write
  };
  const Case cases[] = {
      {"100 steps: a fifth stays a fifth", 100, {0.4f}, 0.4f},
      {"100 steps: hundredths", 100, {0.374f}, 0.37f},
      {"100 steps: four key presses down from full", 100, {1.0f, 0.8f, 0.6f, 0.4f}, 0.4f},
      {"100 steps: one key press down from a half", 100, {0.5f, 0.5f - 0.2f}, 0.3f},
      {"100 steps: the last press down reaches empty", 100, {0.2f, 0.2f - 0.2f}, 0.0f},
      {"10 steps: tenths", 10, {0.66f}, 0.7f},
      {"5 steps: fifths, a half rounds up", 5, {0.5f}, 0.6f},
      {"1 step: empty or full", 1, {0.4f}, 0.0f},
      {"1 step: empty or full, upper half", 1, {0.6f}, 1.0f},
      {"no steps: continuous", 0, {0.337f}, 0.337f},
      {"negative steps count as none", -3, {0.337f}, 0.337f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider& slider = MakeSlider(c.steps);
    for (float w : c.writes) slider.SetValue(w);
    EXPECT_EQ(slider.value(), c.value);
  }
}

TEST_F(SliderStepsTest, AHundredStepsHoldEveryHundredthBothEndsIncluded) {
  Slider& slider = MakeSlider(100);
  std::set<float> seen;
  for (int k = 0; k <= 100; ++k) {
    slider.SetValue(float(k) / 100.0f);
    EXPECT_EQ(slider.value(), float(k) / 100.0f) << k;
    seen.insert(slider.value());
  }
  EXPECT_EQ(seen.size(), 101u);
}

TEST_F(SliderStepsTest, ChangingTheStepsSnapsTheValueAndTellsListeners) {
  Slider& slider = MakeSlider(0);
  slider.SetValue(0.33f);
  int changes = 0;
  slider.onChange.Add(nullptr, "count", [&] { ++changes; });
  slider.SetNumberOfSteps(10);
  EXPECT_EQ(slider.value(), 0.3f);
  EXPECT_EQ(changes, 1);
  slider.SetNumberOfSteps(100);   // 0.3 is a hundredth mark already
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace engine::ui
