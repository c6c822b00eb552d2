// Transform: world and local pose through a hierarchy, axes, turns, conversions and change tracking.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using TransformTest = EngineTest;

// Compares each component on its own, so a failure shows which one is off. The tolerance absorbs
// the rounding of rotations, where a quarter turn does not give an exact 0.
void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// A child's point is scaled, then turned, then moved by the parent. Local (1,0,0) becomes (2,0,0),
// then (0,2,0) after the quarter turn, and (10,2,0) with the parent's position added.
TEST_F(TransformTest, ChildWorldPoseFollowsARotatedScaledParent) {
  Transform& parent = SceneObject::Create("P").GetTransform();
  Transform& child = SceneObject::Create("C", &parent.Object()).GetTransform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Quat::AngleAxis(90, Vec3::Forward()));   // +x turns to +y
  parent.SetLocalScale({2, 2, 1});
  child.SetLocalPosition({1, 0, 0});
  ExpectNear(child.Position(), {10, 2, 0});
  ExpectNear(child.Right(), {0, 1, 0});

  // The same steps backwards: (10,-4,0) less the parent's position is (0,-4,0), turning back gives
  // (-4,0,0), and halving gives (-2,0,0).
  child.SetPosition({10, -4, 0});
  ExpectNear(child.LocalPosition(), {-2, 0, 0});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({3, 4, 5})), {3, 4, 5});
  EXPECT_TRUE(ApproxEqual(child.LocalToWorldMatrix() * child.WorldToLocalMatrix(), Mat4::Identity()));
  // A vector is scaled and turned but not moved, while a direction is only turned. That is why the
  // same input gives length 2 here and length 1 for TransformDirection.
  ExpectNear(child.TransformVector({1, 0, 0}), {0, 2, 0});
  ExpectNear(child.InverseTransformVector({0, 2, 0}), {1, 0, 0});
  ExpectNear(child.TransformDirection({1, 0, 0}), {0, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedForTheLocalOne) {
  Transform& a = SceneObject::Create("A").GetTransform();
  Transform& b = SceneObject::Create("B").GetTransform();
  Transform& o = SceneObject::Create("O").GetTransform();
  a.SetPosition({5, 0, 0});
  a.SetLocalScale({2, 2, 2});
  b.SetRotation(Quat::AngleAxis(180, Vec3::Up()));
  o.SetPosition({1, 1, 0});

  // By default the world pose is kept and the local one recomputed: (1,1,0) less (5,0,0) is
  // (-4,1,0), halved by the parent's scale to (-2,0.5,0). The local scale has to shrink as well
  // for the world scale to stay 1.
  o.SetParent(&a);
  ExpectNear(o.Position(), {1, 1, 0});
  ExpectNear(o.LocalPosition(), {-2, 0.5f, 0});
  ExpectNear(o.LossyScale(), {1, 1, 1});

  // With false the local values stay and the world pose follows. The half turn about up flips
  // local x from -2 to 2.
  o.SetParent(&b, false);
  ExpectNear(o.LocalPosition(), {-2, 0.5f, 0});
  ExpectNear(o.Position(), {2, 0.5f, 0});

  // A null parent makes it a root again, here with the world position kept, and Root() then
  // returns the transform itself.
  o.SetParent(nullptr);
  ExpectNear(o.Position(), {2, 0.5f, 0});
  EXPECT_EQ(o.Parent(), nullptr);
  EXPECT_EQ(&o.Root(), &o);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  LogCapture capture;
  Transform& a = SceneObject::Create("A").GetTransform();
  Transform& b = SceneObject::Create("B", &a.Object()).GetTransform();
  // B is already a child of A, so accepting this would close a loop that a walk towards the root
  // could never leave. A refusal logs an error and leaves the hierarchy as it was.
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(TransformTest, LossyScaleIsTheProductOfLocalScalesAndIgnoresHalfTurns) {
  Transform& parent = SceneObject::Create("P").GetTransform();
  Transform& child = SceneObject::Create("C", &parent.Object()).GetTransform();
  parent.SetLocalScale({-1, 1, 1});
  child.SetLocalScale({1, -2, 3});
  ExpectNear(child.LossyScale(), {-1, -2, 3});
  // The half turns flip the signs of two axes each in the combined matrix, so a scale read back
  // from that matrix could come out with other signs. The expected product stays the same before
  // and after.
  parent.Rotate(Vec3::Up(), 180);
  child.Rotate(Vec3::Forward(), 180);
  ExpectNear(child.LossyScale(), {-1, -2, 3});
}

// For an exact half turn there is no single shortest path, so the axis is fixed by rule: SetRight
// turns about up and SetUp about forward. The axis shows in the vectors that are not being set.
// Right to -x keeps up but sends forward to -z.
TEST_F(TransformTest, SetRightAndSetUpTakeTheShortestTurnAndHalfTurnAboutTheWorldAxis) {
  struct Case {
    const char* name;
    bool right;      // SetRight, else SetUp
    // Need not have unit length: the row with {3, 0, 0} expects a right vector of length 1.
    Vec3 target;
    Vec3 right_, up, forward;
  };
  const Case cases[] = {
      {"right to -x: half turn about up", true, {-1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"right to +y: quarter turn about forward", true, {0, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {"right along +x: unrotated", true, {3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"up to -y: half turn about forward", false, {0, -1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {"up to +x", false, {1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row, because the shortest turn depends on the rotation it starts from.
    Transform& t = SceneObject::Create("T").GetTransform();
    if (c.right) t.SetRight(c.target);
    else t.SetUp(c.target);
    ExpectNear(t.Right(), c.right_);
    ExpectNear(t.Up(), c.up);
    ExpectNear(t.Forward(), c.forward);
  }
}

TEST_F(TransformTest, RotateInOwnOrWorldAxesAndAroundAPoint) {
  Transform& t = SceneObject::Create("T").GetTransform();
  t.SetRotation(Quat::AngleAxis(90, Vec3::Up()));        // forward now +x
  t.Rotate(Vec3::Forward(), 90, Space::Self);             // about its own forward (+x)
  ExpectNear(t.Forward(), {1, 0, 0});
  // Turning about its own forward left forward at +x, so a world turn of -90 degrees about up
  // brings it back to +z.
  t.Rotate(Vec3::Up(), -90, Space::World);
  ExpectNear(t.Forward(), {0, 0, 1});

  Transform& orbit = SceneObject::Create("Orbit").GetTransform();
  orbit.SetPosition({2, 0, 0});
  // The offset from the pivot is (1,0,0). A quarter turn makes it (0,1,0), which puts the object
  // at (1,1,0), and its own axes turn along with it.
  orbit.RotateAround({1, 0, 0}, Vec3::Forward(), 90);
  ExpectNear(orbit.Position(), {1, 1, 0});
  ExpectNear(orbit.Right(), {0, 1, 0});

  orbit.Translate({1, 0, 0});               // along its own right (+y now)
  ExpectNear(orbit.Position(), {1, 2, 0});
  orbit.Translate({1, 0, 0}, Space::World);
  ExpectNear(orbit.Position(), {2, 2, 0});
}

TEST_F(TransformTest, ZeroScaleMapsBackToZeroInsteadOfInfinity) {
  Transform& t = SceneObject::Create("Flat").GetTransform();
  // A flattened axis cannot be inverted, since 5 / 0 would be infinite. The inverse gives 0 on
  // that axis and leaves the other two unaffected.
  t.SetLocalScale({1, 0, 1});
  const Vec3 p = t.InverseTransformPoint({1, 5, 1});
  ExpectNear(p, {1, 0, 1});
  EXPECT_FALSE(std::isnan(p.y));
}

// Keeps one entry per notification, so a test can count the calls as well as see which transform
// they were for.
class Watcher final : public PoseListener {
public:
  void OnPoseChanged(Transform& t) override { seen.push_back(&t); }
  std::vector<Transform*> seen;
};

TEST_F(TransformTest, AnAncestorsMoveCountsAsAPoseChangeBelowIt) {
  Transform& root = SceneObject::Create("Root").GetTransform();
  Transform& mid = SceneObject::Create("Mid", &root.Object()).GetTransform();
  Transform& leaf = SceneObject::Create("Leaf", &mid.Object()).GetTransform();
  Watcher watcher;
  leaf.AddPoseListener(watcher);
  leaf.AddPoseListener(watcher);   // once only
  const auto before = leaf.Version();
  root.SetPosition({0, 1, 0});
  mid.SetLocalRotation(Quat::AngleAxis(10, Vec3::Up()));
  // One entry for the move of the root and one for the turn of the middle object, both reporting
  // the leaf. Had the second AddPoseListener counted, there would be four.
  EXPECT_EQ(watcher.seen, (std::vector<Transform*>{&leaf, &leaf}));
  EXPECT_GT(leaf.Version(), before);
  // The turn of the middle object does not shift the leaf, which sits at its origin, yet it still
  // counts as a change of pose.
  ExpectNear(leaf.Position(), {0, 1, 0});

  leaf.RemovePoseListener(watcher);
  root.SetPosition({0, 2, 0});
  EXPECT_EQ(watcher.seen.size(), 2u);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndexesMoveThem) {
  SceneObject& p = SceneObject::Create("P");
  SceneObject& a = SceneObject::Create("A", &p);
  SceneObject& b = SceneObject::Create("B", &p);
  SceneObject& c = SceneObject::Create("C", &p);
  Transform& t = p.GetTransform();
  ASSERT_EQ(t.ChildCount(), 3u);
  EXPECT_EQ(&t.Child(1), &b.GetTransform());
  EXPECT_EQ(c.GetTransform().SiblingIndex(), 2u);
  // Moves C to the front and shifts the others back, so the order becomes C, A, B and A goes from
  // index 0 to 1.
  c.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(&t.Child(0), &c.GetTransform());
  EXPECT_EQ(a.GetTransform().SiblingIndex(), 1u);
  EXPECT_EQ(p.GetTransform().SiblingIndex(), 0u) << "a root's index among its scene's roots";
  EXPECT_TRUE(a.GetTransform().IsChildOf(t));
  EXPECT_FALSE(t.IsChildOf(a.GetTransform()));
}

}  // namespace
}  // namespace engine::test
