// Math edge cases the rest of the engine leans on: rotation order, exact quarter turns, opposite
// directions, and box edges.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/math.h"

namespace engine {
namespace {

// Checks the math types against values worked out by hand, mostly as tables of named cases with
// SCOPED_TRACE telling which row failed. Angles are in degrees, and a product of rotations or
// matrices applies its right operand first. EXPECT_EQ is used where a result must come out
// exactly, and ApproxEqual or EXPECT_NEAR where rounding is allowed. Many rows are degenerate
// input, such as zero vectors, empty ranges and flat scales, for which a plain neutral result is
// expected and not NaN.
TEST(Quat, EulerAppliesZThenXThenY) {
  struct Case { const char* name; Vec3 euler; Vec3 v; Vec3 expected; };
  const Case cases[] = {
      {"z quarter turn takes right to up", {0, 0, 90}, Vec3::Right(), Vec3::Up()},
      {"x quarter turn takes up to forward", {90, 0, 0}, Vec3::Up(), Vec3::Forward()},
      {"y quarter turn takes forward to right", {0, 90, 0}, Vec3::Forward(), Vec3::Right()},
      // Up is untouched by z, goes to forward by x, then to right by y; y before x would leave it at forward.
      {"x before y", {90, 90, 0}, Vec3::Up(), Vec3::Right()},
      // Right goes to up by z, then up to forward by x; x before z would give up.
      {"z before x", {90, 0, 90}, Vec3::Right(), Vec3::Forward()},
      {"half turn about y mirrors x", {0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
      {"negative angle", {0, 0, -90}, Vec3::Right(), Vec3::Down()},
      {"full turn is identity", {0, 0, 360}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quat::Euler(c.euler) * c.v, c.expected);  // exact: quarter and half turns carry no noise
  }
}

TEST(Quat, EulerMatchesComposedAngleAxis) {
  const Vec3 e{30, -50, 70};
  // Read from right to left, this is z, then x, then y, the order Euler must use. Three unequal
  // angles make any other order give a different rotation.
  const Quat composed = Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                        Quat::AngleAxis(e.z, Vec3::Forward());
  EXPECT_TRUE(ApproxEqual(Quat::Euler(e), composed));
}

// Angles come back in [0, 360), so -90 reads as 270 and 450 as 90. These inputs keep x within a
// quarter turn of zero, where the same three numbers can be expected back.
TEST(Quat, EulerAnglesReadBackInZeroTo360) {
  struct Case { const char* name; Vec3 in; Vec3 out; };
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}},
      {"z", {0, 0, 90}, {0, 0, 90}},
      {"negative z wraps", {0, 0, -90}, {0, 0, 270}},
      {"negative x wraps", {-30, 0, 0}, {330, 0, 0}},
      {"half turn about y", {0, 180, 0}, {0, 180, 0}},
      {"all three", {20, 40, 60}, {20, 40, 60}},
      {"beyond 360", {0, 0, 450}, {0, 0, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ApproxEqual(Quat::Euler(c.in).EulerAngles(), c.out, 1e-3f)) << Quat::Euler(c.in).EulerAngles().x
        << " " << Quat::Euler(c.in).EulerAngles().y << " " << Quat::Euler(c.in).EulerAngles().z;
  }
}

// Compares rotations, since one rotation has several sets of angles: (120, 10, 0) is the same as
// (60, 190, 180). With x at 90 only y minus z counts, so (90, 30, 40) equals (90, 350, 0).
TEST(Quat, EulerAnglesRoundTripTheRotation) {
  // x beyond [-90, 90] and looking straight up or down come back as other numbers, but the same rotation.
  const Vec3 cases[] = {{120, 10, 0}, {90, 30, 40}, {-90, 30, 40}, {45, 200, -170}, {0.001f, 359.9f, 180}};
  for (const Vec3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Vec3 back = Quat::Euler(e).EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The upper end is excluded. Adding 360 to a tiny negative float can round to exactly 360,
      // which must come back as 0.
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(ApproxEqual(Quat::Euler(back), Quat::Euler(e), 0.01f));
  }
}

// Opposite directions leave the axis open, as any perpendicular one would do. The `keeps` vector
// pins the choice: up for horizontal vectors, forward for vertical ones. For equal directions it
// is an arbitrary vector, so only the identity passes.
TEST(Quat, FromToRotation) {
  struct Case { const char* name; Vec3 from, to; Vec3 keeps; };  // keeps: a vector the rotation leaves alone
  const Case cases[] = {
      {"quarter turn in the plane", Vec3::Right(), Vec3::Up(), Vec3::Forward()},
      {"opposite horizontal: half turn about up", Vec3::Right(), Vec3::Left(), Vec3::Up()},
      {"opposite vertical: half turn about forward", Vec3::Up(), Vec3::Down(), Vec3::Forward()},
      {"lengths do not matter", {3, 0, 0}, {0, 0.5f, 0}, Vec3::Forward()},
      {"same direction", {0, 2, 0}, {0, 5, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quat q = Quat::FromToRotation(c.from, c.to);
    // Normalized because only direction counts: {3, 0, 0} to {0, 0.5, 0} is the same quarter turn
    // as right to up.
    EXPECT_EQ(q * c.from.Normalized(), c.to.Normalized());
    EXPECT_EQ(q * c.keeps, c.keeps);
  }
}

// For a slanted vector and its opposite the axis is left free, and only the result and the
// 180-degree angle are checked. A zero vector has no direction to turn from, so the rotation is
// the identity.
TEST(Quat, FromToRotationOfOppositeSlantedAndZeroVectors) {
  const Vec3 from{1, 2, 3};
  const Quat q = Quat::FromToRotation(from, -from);
  EXPECT_TRUE(ApproxEqual(q * from, -from));
  EXPECT_NEAR(Angle(q, Quat::Identity()), 180.0f, 1e-3f);
  EXPECT_EQ(Quat::FromToRotation(Vec3{}, Vec3::Up()), Quat::Identity());
}

// Checking where both forward and up end up fixes the whole rotation; forward alone would leave
// the roll around it open.
TEST(Quat, LookRotation) {
  struct Case { const char* name; Vec3 forward, up; };
  const Case cases[] = {
      {"facing right", Vec3::Right(), Vec3::Up()},
      {"facing left", Vec3::Left(), Vec3::Up()},
      {"facing back", Vec3::Back(), Vec3::Up()},
      {"facing down, up is forward", Vec3::Down(), Vec3::Forward()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quat q = Quat::LookRotation(c.forward, c.up);
    EXPECT_EQ(q * Vec3::Forward(), c.forward);  // axis-aligned looks are exact
    EXPECT_EQ(q * Vec3::Up(), c.up);
  }
  EXPECT_EQ(Quat::LookRotation(Vec3::Forward()), Quat::Identity());

  // Up not perpendicular to forward: up is bent to the nearest perpendicular.
  const Quat tilted = Quat::LookRotation(Vec3::Forward(), {0, 1, 1});
  // The given up (0, 1, 1) loses its part along forward, (0, 0, 1), and (0, 1, 0) remains.
  EXPECT_TRUE(ApproxEqual(tilted * Vec3::Up(), Vec3::Up()));

  // Forward parallel to up still faces forward; a zero forward is the identity.
  EXPECT_TRUE(ApproxEqual(Quat::LookRotation(Vec3::Up(), Vec3::Up()) * Vec3::Forward(), Vec3::Up()));
  EXPECT_EQ(Quat::LookRotation(Vec3{}), Quat::Identity());
}

TEST(Quat, SlerpLerpAndAngle) {
  const Quat a = Quat::Identity();
  const Quat b = Quat::AngleAxis(90, Vec3::Forward());
  EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(a, Quat::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // Lerp and Slerp agree halfway by symmetry, so the same 45 degrees can be asked of both.
  EXPECT_NEAR(Angle(a, Quat::Lerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // The factor is clamped to 0..1: -1 gives the start and 2 gives the end, with no extrapolation.
  EXPECT_EQ(Quat::Slerp(a, b, -1.0f), a);
  EXPECT_EQ(Quat::Slerp(a, b, 2.0f), b);

  // -b is the same rotation as b: both interpolations must take the short way, not the 270-degree one.
  const Quat negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(Angle(a, Quat::Slerp(a, negB, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Angle(a, Quat::Lerp(a, negB, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Angle(b, negB), 0.0f, 1e-3f);

  // Small differences are still seen, so ApproxEqual with a tight tolerance means something.
  EXPECT_NEAR(Angle(a, Quat::AngleAxis(0.01f, Vec3::Up())), 0.01f, 1e-4f);
  EXPECT_FALSE(ApproxEqual(a, Quat::AngleAxis(0.01f, Vec3::Up())));
}

TEST(Quat, InverseAndAngleAxis) {
  const Quat q = Quat::Euler(10, 20, 30);
  EXPECT_TRUE(ApproxEqual(q.Inverse() * q, Quat::Identity()));
  EXPECT_TRUE(ApproxEqual(q.Inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3}));

  float degrees = 0;
  Vec3 axis;
  // The angle comes back positive with the axis turned round: -120 about up is 120 about down.
  Quat::AngleAxis(-120, Vec3::Up()).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 120.0f, 1e-3f);
  EXPECT_TRUE(ApproxEqual(axis, Vec3::Down()));
  // A zero axis gives no direction to turn about, and the result is the identity whatever the
  // angle.
  EXPECT_EQ(Quat::AngleAxis(45, Vec3{}), Quat::Identity());
}

TEST(Quat, FortyFiveDegreeTurnIsSymmetric) {
  // A 45-degree slope normal must come out with equal components, or contacts on it drift to one side.
  const Vec3 n = Quat::Euler(0, 0, 45) * Vec3::Up();
  // Compared exactly: the sine and cosine behind the two components must be the same float, not
  // just close.
  EXPECT_EQ(-n.x, n.y);
  EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-7f);
}

TEST(Mat4, TrsTransformsPointsAndDirections) {
  const Mat4 m = Mat4::TRS({10, 20, 0}, Quat::Euler(0, 0, 90), {2, 3, 1});
  EXPECT_EQ(m.TransformPoint({1, 1, 0}), (Vec3{7, 22, 0}));  // scaled (2, 3), turned to (-3, 2), moved
  // A direction ignores the translation but keeps the scale: (1, 0, 0) grows to (2, 0, 0) and is
  // turned to (0, 2, 0).
  EXPECT_EQ(m.TransformDirection({1, 0, 0}), (Vec3{0, 2, 0}));
  EXPECT_EQ(m.Position(), (Vec3{10, 20, 0}));

  const Mat4 parent = Mat4::TRS({1, 0, 0}, Quat::Euler(0, 180, 0), Vec3::One());
  // m comes first and takes the point to (7, 22, 0); the parent's half turn makes that (-7, 22, 0)
  // and its offset (-6, 22, 0).
  EXPECT_EQ((parent * m).TransformPoint({1, 1, 0}), parent.TransformPoint(m.TransformPoint({1, 1, 0})));
}

TEST(Mat4, InverseUndoesTheTransform) {
  // Unequal scales with a negative one, so an inverse that merely transposed the rotation part or
  // assumed a uniform scale would fail.
  const Mat4 m = Mat4::TRS({1, -2, 3}, Quat::Euler(15, 25, 35), {2, 0.5f, -1});
  EXPECT_TRUE(ApproxEqual(m.Inverse() * m, Mat4::Identity()));
  EXPECT_TRUE(ApproxEqual(m.Inverse().TransformPoint(m.TransformPoint({4, 5, 6})), {4, 5, 6}, 1e-4f));
  // A zero scale has no inverse: the result is neutral (all zero), not NaN.
  const Mat4 flat = Mat4::TRS({}, Quat::Identity(), {1, 0, 1}).Inverse();
  for (float v : flat.m) EXPECT_EQ(v, 0.0f);
}

// A Bounds is closed on every side: its corners and faces belong to it, and boxes that share just
// a face or a corner intersect. Rect follows another rule, see SharedEdgesBelongToOneRectangle.
TEST(Bounds, ContainsAndIntersectsCountTheBoundary) {
  const Bounds box = Bounds::FromMinMax({0, 0, 0}, {2, 1, 1});
  struct PointCase { const char* name; Vec3 p; bool inside; };
  const PointCase points[] = {
      {"centre", {1, 0.5f, 0.5f}, true},   {"min corner", {0, 0, 0}, true},   {"max corner", {2, 1, 1}, true},
      {"on right face", {2, 0.5f, 0.5f}, true}, {"just right", {2.0001f, 0.5f, 0.5f}, false},
      {"below", {1, -0.0001f, 0.5f}, false},    {"in front", {1, 0.5f, 1.5f}, false},
  };
  for (const PointCase& c : points) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box.Contains(c.p), c.inside);
  }
  struct BoxCase { const char* name; Bounds other; bool meets; };
  const BoxCase boxes[] = {
      {"overlapping", Bounds::FromMinMax({1, 0, 0}, {3, 1, 1}), true},
      {"touching face", Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}), true},
      {"touching corner", Bounds::FromMinMax({2, 1, 1}, {3, 2, 2}), true},
      {"inside", Bounds::FromMinMax({0.5f, 0.2f, 0.2f}, {1, 0.4f, 0.4f}), true},
      {"gap", Bounds::FromMinMax({2.001f, 0, 0}, {3, 1, 1}), false},
      {"apart in z only", Bounds::FromMinMax({0, 0, 2}, {2, 1, 3}), false},
  };
  for (const BoxCase& c : boxes) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box.Intersects(c.other), c.meets);
    // Asked both ways round, because the answer must not depend on which box is the receiver.
    EXPECT_EQ(c.other.Intersects(box), c.meets);
  }
}

TEST(Bounds, EncapsulateAndMinMax) {
  // The constructor takes centre and size, unlike FromMinMax: centre (1, 1, 0) with size (2, 2, 0)
  // spans 0 to 2 in x and y.
  Bounds b({1, 1, 0}, {2, 2, 0});
  EXPECT_EQ(b.Min(), (Vec3{0, 0, 0}));
  EXPECT_EQ(b.Max(), (Vec3{2, 2, 0}));
  // Only the sides the point lies beyond move: the left one to -1 and the top one to 3.
  b.Encapsulate(Vec3{-1, 3, 0});
  EXPECT_EQ(b.Min(), (Vec3{-1, 0, 0}));
  EXPECT_EQ(b.Max(), (Vec3{2, 3, 0}));
  b.Encapsulate(Bounds::FromMinMax({0, -2, -1}, {5, 0, 1}));
  EXPECT_EQ(b.Min(), (Vec3{-1, -2, -1}));
  EXPECT_EQ(b.Max(), (Vec3{5, 3, 1}));
  // Maximum minus minimum on each axis: 5 - (-1), 3 - (-2) and 1 - (-1).
  EXPECT_EQ(b.Size(), (Vec3{6, 5, 2}));
  b.Encapsulate(Vec3{0, 0, 0});  // already inside: unchanged
  EXPECT_EQ(b.Size(), (Vec3{6, 5, 2}));
}

// A Rect includes its minimum edges and excludes its maximum ones, so a point at x = 1 lies in the
// right rectangle alone and neighbours do not overlap. Tiles laid side by side thus claim each
// point once.
TEST(Rect, SharedEdgesBelongToOneRectangle) {
  const Rect left(0, 0, 1, 1);
  const Rect right(1, 0, 1, 1);
  EXPECT_FALSE(left.Contains({1, 0.5f}));
  EXPECT_TRUE(right.Contains({1, 0.5f}));
  EXPECT_TRUE(left.Contains({0, 0}));
  EXPECT_FALSE(left.Overlaps(right));
  EXPECT_TRUE(left.Overlaps(Rect(0.5f, 0.5f, 1, 1)));
  // A negative size describes the same area from the other corner.
  EXPECT_TRUE(Rect(1, 1, -1, -1).Contains({0.5f, 0.5f}));
}

// Repeat wraps into [0, length): -1 becomes 2 and 3 becomes 0. PingPong of length 2 has a period
// of 4, so 3 is on the way back, at 1. DeltaAngle takes the short way, 350 to 10 being +20, and a
// half turn counts as +180. The results are computed while the table is built, before the loop.
TEST(Scalar, WrappingAndAngles) {
  struct Case { const char* name; float got, expected; };
  const Case cases[] = {
      {"repeat inside", Repeat(1.5f, 3), 1.5f},
      {"repeat negative", Repeat(-1, 3), 2},
      {"repeat at length", Repeat(3, 3), 0},
      {"ping-pong rising", PingPong(0.5f, 2), 0.5f},
      {"ping-pong falling", PingPong(3, 2), 1},
      {"ping-pong at zero", PingPong(4, 2), 0},
      {"ping-pong negative", PingPong(-0.5f, 2), 0.5f},
      {"repeat of an empty length", Repeat(1.5f, 0), 0},       // not NaN
      {"ping-pong of an empty length", PingPong(1.5f, 0), 0},  // an oscillation between equal values
      {"delta angle across zero", DeltaAngle(350, 10), 20},
      {"delta angle backwards", DeltaAngle(10, 350), -20},
      {"delta angle half turn", DeltaAngle(0, 180), 180},
      {"delta angle many turns", DeltaAngle(0, 720 + 90), 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got, c.expected, 1e-5f);
  }
}

TEST(Scalar, InterpolationEndsExactly) {
  // Written as a + (b - a) * t, rounding may miss b at t = 1, so the end value has to be met
  // exactly. The factor is clamped, which is why 5 and -1 also give the ends.
  EXPECT_EQ(Lerp(0.1f, 0.7f, 1.0f), 0.7f);
  EXPECT_EQ(Lerp(0.1f, 0.7f, 5.0f), 0.7f);
  EXPECT_EQ(Lerp(0.1f, 0.7f, -1.0f), 0.1f);
  EXPECT_EQ(Lerp(Vec3{0.1f, 0.2f, 0.3f}, Vec3{0.7f, 0.9f, 1.1f}, 1.0f), (Vec3{0.7f, 0.9f, 1.1f}));
  EXPECT_EQ(InverseLerp(2, 2, 5), 0.0f);  // empty range: no division by zero
  EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
  // The range runs downwards and 5 lies before its start: (5 - 4) / (2 - 4) is -0.5, clamped to 0.
  EXPECT_EQ(InverseLerp(4, 2, 5), 0.0f);
  EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST(Scalar, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.4f), 0.4f);
  EXPECT_EQ(MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
  // The step is a distance, so it stays positive when moving down.
  EXPECT_EQ(MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
  // The target is 5 away, so a step of 2.5 covers half the way; the step of 6 below is longer than
  // that and ends on the target.
  EXPECT_EQ(MoveTowards(Vec3{}, Vec3{3, 4, 0}, 2.5f), (Vec3{1.5f, 2, 0}));
  EXPECT_EQ(MoveTowards(Vec3{}, Vec3{3, 4, 0}, 6.0f), (Vec3{3, 4, 0}));
}

// The velocity is passed by reference and carried from call to call, so a caller must keep one for
// each smoothed value. 600 frames of 1/60 make 10 seconds, long against the smoothing time of 0.3,
// and the highest value seen catches an overshoot that settles again.
TEST(Scalar, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float highest = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    highest = std::fmax(highest, value);
  }
  EXPECT_LE(highest, 10.0f);
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  // A large step lands on the target instead of passing it.
  velocity = 0.0f;
  EXPECT_LE(SmoothDamp(0.0f, 1.0f, velocity, 0.01f, 10.0f), 1.0f);
}

// The allowed difference grows with the values: 0.05 passes at 100000 while 0.001 fails at 1. Near
// zero it is tiny, so 1e-6 does not count as 0.
TEST(Scalar, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(100000.0f, 100000.05f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(0.0f, 1e-6f));
  // Sign has no zero result: 0 counts as positive, so multiplying by it cannot wipe out a value.
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.5f), -1.0f);
}

TEST(Vec3, ProjectionsAndNormalising) {
  // The length of the second vector cancels out: the dot product 8 over its squared length 4 gives
  // 2, times (0, 2, 0) is (0, 4, 0). ProjectOnPlane returns what is left, (3, 0, 0).
  EXPECT_EQ(Project({3, 4, 0}, {0, 2, 0}), (Vec3{0, 4, 0}));
  EXPECT_EQ(ProjectOnPlane({3, 4, 0}, {0, 2, 0}), (Vec3{3, 0, 0}));
  EXPECT_EQ(Project({3, 4, 0}, Vec3{}), Vec3{});
  // Too short to give a reliable direction, so the result is the zero vector and not a unit one;
  // callers must be ready for that.
  EXPECT_EQ((Vec3{0, 0, 1e-7f}).Normalized(), Vec3{});
  EXPECT_EQ((Vec3{0, -5, 0}).Normalized(), Vec3::Down());
  EXPECT_EQ(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_NEAR(Angle(Vec3::Right(), Vec3{1, 1, 0}), 45.0f, 1e-4f);
  EXPECT_EQ(Angle(Vec3{}, Vec3::Up()), 0.0f);
}

}  // namespace
}  // namespace engine
