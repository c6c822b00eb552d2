/*
 * Pins down the exact text FormatNumber gives for rounding, grouping, signs, the process locale
 * and values that are not finite.
 */
#include "engine/ui/number_format.h"

#include <clocale>

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(FormatNumber, GroupsRoundsHalfToEvenAndNeverPrintsMinusZero) {
  struct Case { const char* name; double value; int decimals; bool grouping; const char* text; };
  // Ties go to the even digit, so 2.5 gives 2 and 3.5 gives 4. The sign is judged after rounding:
  // -0.4 becomes 0, not -0.
  const Case cases[] = {
      {"zero", 0, 0, true, "0"},
      {"below a thousand", 999, 0, true, "999"},
      {"a thousand", 1000, 0, true, "1,000"},
      {"negative", -1234, 0, true, "-1,234"},
      {"millions", 1234567, 0, true, "1,234,567"},
      {"no grouping", 1234567, 0, false, "1234567"},
      {"half rounds to even, down", 2.5, 0, true, "2"},
      {"half rounds to even, up", 3.5, 0, true, "4"},
      {"small negative rounds to zero", -0.4, 0, true, "0"},
      {"negative zero", -0.0, 2, true, "0.00"},
      {"exact binary tie", 0.125, 2, true, "0.12"},
      {"not a tie in binary", 0.115, 2, true, "0.12"},   // 0.115 is stored a hair above
      {"decimals with grouping", -9876543.21, 2, true, "-9,876,543.21"},
      {"nine decimals", 0.1, 9, true, "0.100000000"},
      {"nine decimals, negative", -1.0 / 3.0, 9, true, "-0.333333333"},
      {"negative decimals count as none", 12.7, -3, true, "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatNumber(c.value, c.decimals, c.grouping), c.text);
  }
}

TEST(FormatNumber, IgnoresTheCLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = previous != nullptr ? previous : "C";
  // A null result means the German locale is not installed and nothing was changed. Where it is,
  // the decimal sign is a comma, which must not reach the result.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C.UTF-8");
  EXPECT_EQ(FormatNumber(1234.5, 1), "1,234.5");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatNumber, NonFiniteValues) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 0), "NaN");
  // The two decimals asked for add nothing to an infinite value.
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

}  // namespace
}  // namespace engine::ui
