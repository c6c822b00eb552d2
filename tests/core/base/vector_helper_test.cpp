/*
 * Checks how vectors are written as text and how positions are snapped to a grid. The text must
 * have nine decimals and comma groups whatever locale the process uses, and snapping works on each
 * axis by itself, with an optional offset and an overload that changes a transform in place.
 */
#include "core/base/kinematics/vector_helper.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"

namespace game {
namespace {

TEST(VectorHelper, NineDecimalsWithGroupSeparators) {
  EXPECT_EQ(VectorHelper::GetString(engine::Vec2{1234.5f, -0.25f}), "(1,234.500000000, -0.250000000)");
  EXPECT_EQ(VectorHelper::GetString(engine::Vec3{0, -1234567.0f, 12}),
            "(0.000000000, -1,234,567.000000000, 12.000000000)");
}

TEST(VectorHelper, TextIgnoresTheProcessLocale) {
  // A locale with a decimal comma, when the machine has one; the C++ global locale is changed either way.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character of value 3, meaning groups of three digits. Text that
    // followed this locale would begin with 1.234,5 and not 1,234.5.
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale takes ownership of the facet and deletes it with its last copy, so there is no
  // delete here.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const char* cBefore = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the text this pointer refers to.
  const std::string saved = cBefore != nullptr ? cBefore : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const std::string text = VectorHelper::GetString(engine::Vec2{1234.5f, -0.25f});
  std::setlocale(LC_NUMERIC, saved.c_str());
  std::locale::global(before);
  EXPECT_EQ(text, "(1,234.500000000, -0.250000000)");
}

TEST(VectorHelper, SnapToRoundsHalvesToEven) {
  struct Case {
    float position, grid, expected;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A grid of 0 leaves the value
  // alone. For 1.3 on a grid of 0.5, 1.3 / 0.5 = 2.6 rounds to 3, and 3 * 0.5 = 1.5.
  const Case cases[] = {{2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2}, {2.7f, 0, 2.7f}, {1.3f, 0.5f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const engine::Vec3 snapped = VectorHelper::SnapTo({c.position, 0, 0}, {c.grid, 0, 0}, {});
    EXPECT_FLOAT_EQ(snapped.x, c.expected);
  }
  // The offset moves the grid points to 1.5, 2.5 and so on, so 2.5 already lies on one; without it
  // the result would be 2.
  EXPECT_FLOAT_EQ(VectorHelper::SnapTo({2.5f, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}).x, 2.5f) << "with an offset";
}

TEST(VectorHelper, SnapToTransformWritesOnlyWhenItMoves) {
  engine::Engine engine;
  engine::SceneObject& o = engine.CreateObject("snapped");
  o.GetTransform().SetPosition({2, 3, 0});
  const engine::Vec3 before = o.GetTransform().Position();
  VectorHelper::SnapTo(o.GetTransform(), {1, 1, 0}, {});
  EXPECT_EQ(o.GetTransform().Position(), before);
  // The grid's z is 0, so the 7 has to come through while x goes to 2 and y to 4.
  o.GetTransform().SetPosition({2.4f, 3.6f, 7});
  VectorHelper::SnapTo(o.GetTransform(), {1, 1, 0}, {});
  EXPECT_EQ(o.GetTransform().Position(), engine::Vec3(2, 4, 7));
}

}  // namespace
}  // namespace game
