// Colour blend modes and the components that configure them.
#include <memory>

#include <gtest/gtest.h>

#include "framework/values/ov_color_blend.h"

namespace game {
namespace {

using engine::Color;

// Checks colour blend modes through their shared base, then the strength they are built with. Each
// table row goes through Blend and on to this helper, which allows colour channels a small
// tolerance but compares alpha exactly, as every row expects the base's alpha back.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
  EXPECT_EQ(actual.a, expected.a) << what;
}

TEST(OvColorBlendTest, BlendTable) {
  const OvHardLightBlend hardFull(1.0f);
  const OvLinearLightBlend linearHalf(0.5f);
  const OvMultiplyBlend multiply;
  struct Case {
    const char* what;
    const OvColorBlend* blend;
    Color base, with, expected;
  };
  // Rows hold raw pointers, so the blends above must outlive the table. In the bright row, 0.4
  // with 0.75 gives 1 − 2 × 0.6 × 0.25 = 0.7. Linear light must clamp after applying its strength:
  // going halfway from 0.9 to an already clamped 1.0 would give 0.95.
  const Case cases[] = {
      {"transparent base unchanged", &multiply, {0.2f, 0.4f, 0.6f, 0.0f}, {0, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 0.0f}},
      {"hard light 1 with 0.5 unchanged", &hardFull, {0.2f, 0.4f, 0.6f, 0.7f}, {0.5f, 0.5f, 0.5f, 1}, {0.2f, 0.4f, 0.6f, 0.7f}},
      {"hard light bright blend", &hardFull, {0.2f, 0.4f, 0.6f, 1}, {1.0f, 0.75f, 0.0f, 1}, {1.0f, 0.7f, 0.0f, 1}},
      {"multiply by 1 unchanged", &multiply, {0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 0.5f}},
      {"linear light clamps high and low", &linearHalf, {0.9f, 0.1f, 0.5f, 1}, {1.0f, 0.0f, 0.5f, 1}, {1.0f, 0.0f, 0.5f, 1}},
      {"multiply clamps out-of-range input", &multiply, {2.0f, -1.0f, 0.5f, 1}, {1, 1, 1, 1}, {1.0f, 0.0f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    ExpectColor(c.blend->Blend(c.base, c.with), c.expected, c.what);
  }
}

TEST(OvColorBlendTest, StrengthIsClampedWhenMade) {
  EXPECT_EQ(OvHardLightBlend(3.0f).pct(), 1.0f);
  EXPECT_EQ(OvLinearLightBlend(-1.0f).pct(), 0.0f);

  OvLinearLightBlendComponent linear;
  EXPECT_EQ(linear.m_pct, 0.5f);
  // An out-of-range field is limited by the time the blend is made: 7 comes out as 1.
  linear.m_pct = 7.0f;
  const std::unique_ptr<OvColorBlend> made = linear.NewBlend();
  // Stops here on a wrong type, because the static_cast below relies on it.
  ASSERT_NE(dynamic_cast<OvLinearLightBlend*>(made.get()), nullptr);
  EXPECT_EQ(static_cast<OvLinearLightBlend*>(made.get())->pct(), 1.0f);

  EXPECT_EQ(OvHardLightBlendComponent().m_pct, 1.0f);
  EXPECT_NE(dynamic_cast<OvMultiplyBlend*>(OvMultiplyBlendComponent().NewBlend().get()), nullptr);
}

}  // namespace
}  // namespace game
