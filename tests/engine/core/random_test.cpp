// The seeded random source: repeatable sequences and ranges that never step outside themselves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/util/random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(1234);
  Random b(1234);
  // A seed only one higher, to show that neighbouring seeds do not give similar sequences.
  Random other(1235);
  int differences = 0;
  for (int i = 0; i < 1000; ++i) {
    const int va = a.Range(0, 1000);
    ASSERT_EQ(va, b.Range(0, 1000));
    // Adds 1 for each differing draw. Unrelated sequences over 1000 values agree about once in
    // 1000 draws, so the limit of 900 leaves ample room.
    differences += va != other.Range(0, 1000);
  }
  EXPECT_GT(differences, 900);

  // SetSeed restarts the sequence.
  a.SetSeed(99);
  // Ten values are recorded and then replayed after the same seed is set again; they must match
  // exactly, not nearly.
  std::vector<float> first;
  for (int i = 0; i < 10; ++i) first.push_back(a.Value());
  a.SetSeed(99);
  for (float v : first) EXPECT_EQ(a.Value(), v);
  EXPECT_EQ(a.Seed(), 99u);
}

TEST(Random, SequenceIsPinnedAcrossBuilds) {
  // Recorded runs depend on these exact numbers; a change to the generator or the mapping shows up here.
  Random r(1);
  const int expected[] = {99, 46, 8, 95, 14, 8, 49, 10};
  for (int v : expected) EXPECT_EQ(r.Range(0, 100), v);
  Random f(42);
  // Nine significant digits are enough to identify a float exactly, which is why == is right here.
  const float values[] = {0.761558294f, 0.418087274f, 0.448115498f, 0.266133517f};
  for (float v : values) EXPECT_EQ(f.Value(), v);
}

TEST(Random, EmptyRangesReturnMin) {
  Random r(5);
  struct IntCase { const char* name; int min, max; };
  // The top of an integer range is exclusive, so equal bounds already leave nothing to draw. The
  // "empty list" case is what picking an index from zero elements would ask for.
  const IntCase ints[] = {{"equal", 5, 5}, {"reversed", 5, 3}, {"empty list", 0, 0}, {"negative reversed", -1, -4}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Range(c.min, c.max), c.min);
  }
  struct FloatCase { const char* name; float min, max; };
  // Every ordered comparison with NaN is false, so a range test has to be written so that a NaN
  // bound also ends up returning min.
  const FloatCase floats[] = {{"equal", 2.5f, 2.5f},
                              {"reversed", 3.0f, 1.0f},
                              {"nan max", 1.0f, std::numeric_limits<float>::quiet_NaN()}};
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Range(c.min, c.max), c.min);
  }
}

TEST(Random, NeverOutsideTheRange) {
  Random r(77);
  struct IntCase { int min, max; };
  // The widest pair spans 2^32 - 1 values, which overflows a signed 32-bit difference. The pairs
  // {0, 1} and {max - 1, max} each leave a single possible result, their min.
  const IntCase ints[] = {{0, 1},
                          {0, 2},
                          {-3, 3},
                          {10, 17},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
                          {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    for (int i = 0; i < 20000; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      // Strictly below max for integers, while the float loop further down allows max itself.
      ASSERT_LT(v, c.max);
    }
  }
  struct FloatCase { float min, max; };
  // For the full float range, max - min overflows to infinity, so a plain min + t * (max - min)
  // would fail the isfinite check. The narrow ranges catch rounding past an end.
  const FloatCase floats[] = {{0.0f, 1.0f},
                              {-5.0f, -4.999f},
                              {1e-30f, 2e-30f},
                              {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                              {0.1f, std::nextafter(0.1f, 1.0f)}};
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    for (int i = 0; i < 20000; ++i) {
      const float v = r.Range(c.min, c.max);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, SmallIntegerRangesReachEveryValueEvenly) {
  Random r(2024);
  std::array<int, 6> counts{};
  const int draws = 60000;
  // Range(0, 6) yields 0 to 5, which are exactly the valid indices of the array.
  for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 6))];
  // Even means 10000 per value, with 1000 allowed either way. The chance spread is only about 91,
  // so a failure points to a real bias.
  for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 60);  // within 10 % of even
}

TEST(Random, FloatRangeReachesBothEnds) {
  // The top end is inclusive: Value() hits exactly 1 about once in 2^24 draws, so look at the mapping
  // through a tiny range where both ends are likely.
  Random r(3);
  const float lo = 1.0f;
  // The next float after 1, so nothing lies between the two ends and each draw has to land on one
  // of them.
  const float hi = std::nextafter(1.0f, 2.0f);
  bool sawLo = false, sawHi = false;
  // Stops as soon as both ends were seen; the limit of 1000 draws only bounds a run that would
  // fail.
  for (int i = 0; i < 1000 && !(sawLo && sawHi); ++i) {
    const float v = r.Range(lo, hi);
    sawLo |= v == lo;
    sawHi |= v == hi;
  }
  EXPECT_TRUE(sawLo);
  EXPECT_TRUE(sawHi);
}

}  // namespace
}  // namespace engine
