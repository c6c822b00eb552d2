/*
 * Checks two progress bars that take a fraction from 0 to 1 and show it through toolkit widgets.
 * The radial bar maps it onto a sprite's fill between two configured amounts, while the other
 * hands it to a stepped slider. They treat NaN differently: the radial bar falls to empty, the
 * slider bar keeps its value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/ov_widget_prog_bar.h"
#include "presentation/ui/ov_widget_radial_bar.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class WidgetBarsTest : public engine::test::EngineTest {};

TEST_F(WidgetBarsTest, RadialBarFillsTheArcBetweenItsTwoAmounts) {
  engine::SceneObject& parent = engine::SceneObject::Create("bar");
  engine::ui::SpriteWidget& sprite = engine::SceneObject::Create("fill", &parent).AddComponent<engine::ui::SpriteWidget>();
  OvWidgetRadialBar& bar = parent.AddComponent<OvWidgetRadialBar>();
  bar.m_radialBarSprite = &sprite;
  bar.m_emptyValue = 0.25f;
  bar.m_fullValue = 0.75f;

  struct Case {
    float value, fill, pct;
  };
  // The fill is 0.25 + value * (0.75 - 0.25), so 0.5 gives 0.5. Out-of-range input is clamped
  // first: 2 counts as 1 and fills to 0.75, -1 counts as 0 and leaves 0.25.
  for (const Case& c : {Case{0.5f, 0.5f, 0.5f}, Case{2.0f, 0.75f, 1.0f}, Case{-1.0f, 0.25f, 0.0f}}) {
    bar.SetPctFull(c.value);
    EXPECT_FLOAT_EQ(sprite.fillAmount(), c.fill) << c.value;
    EXPECT_FLOAT_EQ(bar.pctFull(), c.pct) << c.value;
  }
  bar.SetPctFull(kNaN);
  EXPECT_FLOAT_EQ(bar.pctFull(), 0.0f);
  EXPECT_FLOAT_EQ(sprite.fillAmount(), 0.25f);

  EXPECT_THROW(bar.tintColor(), NotImplementedError);
  bar.Hide(true);   // hides the bar's own object, not the sprite's
  EXPECT_FALSE(parent.ActiveSelf());
  EXPECT_TRUE(sprite.Object().ActiveSelf());
}

TEST_F(WidgetBarsTest, SliderBarHasAHundredStepsRefusesNaNAndTintsBothWidgets) {
  engine::SceneObject& o = engine::SceneObject::Create("bar");
  engine::ui::Slider& slider = o.AddComponent<engine::ui::Slider>();
  engine::ui::SpriteWidget& fg = engine::SceneObject::Create("fg", &o).AddComponent<engine::ui::SpriteWidget>();
  engine::ui::SpriteWidget& bg = engine::SceneObject::Create("bg", &o).AddComponent<engine::ui::SpriteWidget>();
  slider.SetForegroundWidget(&fg);
  OvWidgetProgBar& bar = o.AddComponent<OvWidgetProgBar>();
  bar.m_backgroundWidget = &bg;

  bar.SetPctFull(0.4f);
  EXPECT_EQ(slider.numberOfSteps(), 100);
  const float shown = bar.pctFull();
  EXPECT_FLOAT_EQ(shown, 0.4f);   // a hundred steps land on every hundredth, so the fifths are exact
  bar.SetPctFull(kNaN);
  // NaN compares unequal to everything, itself included, so this exact comparison would also fail
  // if NaN had been stored.
  EXPECT_EQ(bar.pctFull(), shown);

  bar.SetTintColor(engine::Color::Red());
  EXPECT_EQ(fg.color(), engine::Color::Red());
  EXPECT_EQ(bg.color(), engine::Color::Red());
  EXPECT_EQ(bar.tintColor(), engine::Color::Red());
}

}  // namespace
}  // namespace game
