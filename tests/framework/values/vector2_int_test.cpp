// Integer grid points and rectangles, their comparers, epoch seconds and the async answer pair.
#include <chrono>
#include <climits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "framework/values/bounds_int.h"
#include "framework/values/epoch_time.h"
#include "framework/values/service_async_response_handler.h"
#include "framework/values/vector2_int.h"

namespace game {
namespace {

// Checks small value types, mostly by comparing results with figures worked out by hand. Grid
// points are covered first, from rounding to parsing, because the rectangle and comparer tests
// build on them. The last two tests stand apart: one turns a local time and its UTC offset into
// epoch seconds, the other calls a pair of optional callbacks.
TEST(Vector2IntTest, FloatsRoundHalvesToEven) {
  struct Case {
    float x, y;
    Vector2Int expected;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The last row has no ties and
  // rules out plain truncation, which would give 2 and -3.
  const Case cases[] = {
      {2.5f, 3.5f, {2, 4}},
      {-2.5f, -0.4f, {-2, 0}},
      {0.5f, 1.5f, {0, 2}},
      {2.6f, -3.6f, {3, -4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vector2Int(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
  EXPECT_EQ(Vector2Int(engine::Vec2(2.5f, 3.5f)), Vector2Int(2, 4));
}

TEST(Vector2IntTest, ArithmeticEqualityAndText) {
  EXPECT_EQ(Vector2Int(2, 3) * 4, Vector2Int(8, 12));
  EXPECT_EQ(Vector2Int(2, 3) + Vector2Int::left(), Vector2Int(1, 3));
  // Down is (0, -1), so subtracting it raises y from 3 to 4.
  EXPECT_EQ(Vector2Int(2, 3) - Vector2Int::down(), Vector2Int(2, 4));
  EXPECT_TRUE(Vector2Int(1, 1).Equals(Vector2Int::one()));
  // Equals looks at the type too: a float vector with the same numbers is not equal.
  EXPECT_FALSE(Vector2Int(1, 1).Equals(engine::Vec2(1.0f, 1.0f)));
  EXPECT_NE(Vector2Int(1, 2), Vector2Int(2, 1));
  // The hash is x XOR y, here 5. Swapped coordinates share a hash, so equality has to tell them
  // apart.
  EXPECT_EQ(Vector2Int(6, 3).GetHashCode(), 6 ^ 3);
  EXPECT_EQ(Vector2Int(3, -4).ToString(), "(3, -4)");
  const engine::Vec2 v = Vector2Int(3, -4);
  EXPECT_EQ(v.x, 3.0f);
  EXPECT_EQ(v.y, -4.0f);
}

TEST(Vector2IntTest, ParseReadsItsOwnTextAndRejectsOthers) {
  EXPECT_EQ(Vector2Int::Parse(Vector2Int(3, -4).ToString()), Vector2Int(3, -4));
  EXPECT_EQ(Vector2Int::Parse("7,8"), Vector2Int(7, 8));
  // Blanks and brackets are skipped, and whatever follows the second number is ignored.
  EXPECT_EQ(Vector2Int::Parse(" (1 , 2) ,9"), Vector2Int(1, 2));
  // A number too big for an int must also give invalid_argument, not the out_of_range that
  // std::stoi would throw.
  for (const char* bad : {"3", "a,b", "", "1,", "1.5,2", "99999999999,1"}) {
    EXPECT_THROW(Vector2Int::Parse(bad), std::invalid_argument) << "'" << bad << "'";
  }
}

TEST(BoundsIntTest, ContainsIsHalfOpen) {
  const BoundsInt box(0, 0, 2, 2);
  struct Case {
    Vector2Int p;
    bool inside;
  };
  // The lower edges belong to the box and the upper ones don't, so a 2 by 2 box holds x and y of 0
  // and 1. An empty box therefore lacks even its own corner.
  const Case cases[] = {{{0, 0}, true}, {{1, 1}, true}, {{2, 1}, false}, {{1, 2}, false}, {{-1, 0}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(box.Contains(c.p), c.inside) << c.p.ToString();
  }
  EXPECT_FALSE(BoundsInt::zero().Contains({0, 0}));
}

TEST(BoundsIntTest, CornersAndText) {
  // The second vector is a size, not the opposite corner.
  const BoundsInt box(Vector2Int(1, 2), Vector2Int(3, 4));
  EXPECT_EQ(box.bottomLeft(), Vector2Int(1, 2));
  EXPECT_EQ(box.size(), Vector2Int(3, 4));
  EXPECT_EQ(box.ToString(), "BoundInt (x, y): (1, 2), (width, height): (3, 4)");
}

TEST(ComparerTest, HashWrapsInThirtyTwoBits) {
  const Vector2IntEqualityComparer comparer;
  EXPECT_EQ(comparer.GetHashCode({1, 1}), 42);
  // INT_MAX × 13 + INT_MAX × 29 wraps; computed by hand in unsigned arithmetic.
  const std::uint32_t wrapped = 0x7fffffffu * 42u;
  // 42 × (2^31 − 1) equals 21 × 2^32 − 42, so the low 32 bits read as -42 when signed.
  EXPECT_EQ(comparer.GetHashCode({INT_MAX, INT_MAX}), static_cast<std::int32_t>(wrapped));
  // The comparer serves as both hash and equality: the repeated {1, 2} is dropped, while {2, 1}
  // stays.
  std::unordered_set<Vector2Int, Vector2IntEqualityComparer, Vector2IntEqualityComparer> cells{{1, 2}, {1, 2}, {2, 1}};
  EXPECT_EQ(cells.size(), 2u);
  EXPECT_TRUE(IntEqualityComparer().Equals(5, 5));
  EXPECT_EQ(IntEqualityComparer().GetHashCode(-7), -7);
}

TEST(EpochTimeTest, MeasuresOnUtc) {
  using namespace std::chrono;
  const sys_time<microseconds> midnight = sys_days{year{1970} / January / 1};
  EXPECT_EQ(ToEpochTime({midnight, minutes(0)}), 0.0);
  // The offset is subtracted from the local time: 01:00 at +60 minutes is midnight UTC, and
  // midnight at -30 minutes is 00:30 UTC, or 1800 seconds.
  EXPECT_EQ(ToEpochTime({midnight + hours(1), minutes(60)}), 0.0);
  EXPECT_DOUBLE_EQ(ToEpochTime({midnight + milliseconds(1500), minutes(0)}), 1.5);
  EXPECT_EQ(ToEpochTime({midnight, minutes(-30)}), 1800.0);
}

TEST(ServiceAsyncResponseHandlerTest, CallsOnlyTheCallbacksThatAreSet) {
  int successes = 0;
  // The lambda captures the counter by reference, so the counter must outlive the handler.
  ServiceAsyncResponseHandler<int> onlySuccess([&](int& r) { successes += r; }, nullptr);
  int request = 3;
  onlySuccess.Success(request);
  onlySuccess.Fail(request);  // no callback: nothing happens
  EXPECT_EQ(successes, 3);

  int failures = 0;
  ServiceAsyncResponseHandler<int> onlyFail(nullptr, [&](int&) { ++failures; });
  onlyFail.Success(request);
  onlyFail.Fail(request);
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace game
