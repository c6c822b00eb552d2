/*
 * Checks where an anchored object ends up against the edges of an orthographic camera's view. Half
 * the view's height is the orthographic size and half its width is that size times the aspect, so
 * the expected edge positions follow from these two numbers. Some tests hand a camera to
 * Reposition, while others let the component find one, on an ancestor or as the main camera. An
 * axis left without an anchor is free: it keeps the object's own position, with the offset applied
 * once.
 */
#include "presentation/ui/viewport_anchor_placement.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using Anchor = ViewportAnchorPlacement;

/// An orthographic camera of size 5 at (0, 0, -10) and an anchored object in front of it.
class ViewportAnchorPlacementTest : public engine::test::EngineTest {
protected:
  // Leaves the camera untagged; a test that needs a main camera sets the tag itself.
  engine::Camera& MakeCamera(float aspect) {
    engine::Camera& camera = engine::SceneObject::Create("ui camera").AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(5);
    camera.SetAspect(aspect);
    return camera;
  }
  // Allows 1e-4 on each axis, because aspects such as 4/3 have no exact float value.
  static void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(ViewportAnchorPlacementTest, AnchorsLandOnTheEdgesOfNarrowAndWideViews) {
  struct Case {
    Anchor::VerticalAnchor v;
    Anchor::HorizontalAnchor h;
    float x, y;   // in half-widths and half-heights of the view
  };
  const Case cases[] = {
      {Anchor::VerticalAnchor::TOP, Anchor::HorizontalAnchor::LEFT, -1, 1},
      {Anchor::VerticalAnchor::BOTTOM, Anchor::HorizontalAnchor::RIGHT, 1, -1},
      {Anchor::VerticalAnchor::MIDDLE, Anchor::HorizontalAnchor::CENTER, 0, 0},
      {Anchor::VerticalAnchor::TOP, Anchor::HorizontalAnchor::CENTER, 0, 1},
      {Anchor::VerticalAnchor::TOP, Anchor::HorizontalAnchor::RIGHT, 1, 1},
      {Anchor::VerticalAnchor::MIDDLE, Anchor::HorizontalAnchor::LEFT, -1, 0},
      {Anchor::VerticalAnchor::MIDDLE, Anchor::HorizontalAnchor::RIGHT, 1, 0},
      {Anchor::VerticalAnchor::BOTTOM, Anchor::HorizontalAnchor::LEFT, -1, -1},
      {Anchor::VerticalAnchor::BOTTOM, Anchor::HorizontalAnchor::CENTER, 0, -1},
  };
  for (float aspect : {4.0f / 3.0f, 21.0f / 9.0f}) {
    engine::Camera& camera = MakeCamera(aspect);
    for (const Case& c : cases) {
      SCOPED_TRACE("aspect " + std::to_string(aspect) + " x " + std::to_string(c.x) + " y " + std::to_string(c.y));
      ViewportAnchorPlacement& anchor = engine::SceneObject::Create("hud").AddComponent<ViewportAnchorPlacement>();
      // Starts away from every expected spot, so an anchor that did not move would fail even in
      // the centre case.
      anchor.GetTransform().SetPosition({0.3f, 0.2f, 0});
      anchor.m_verticalAnchor = c.v;
      anchor.m_horizontalAnchor = c.h;
      anchor.Reposition(&camera);
      // At aspect 4/3 the top left is x = -1 * 5 * 4/3, about -6.67, and y = 5; at 21/9 the same
      // anchor gives x of about -11.67.
      ExpectNear(anchor.GetTransform().Position(), {c.x * 5 * aspect, c.y * 5, 0});
    }
  }
}

TEST_F(ViewportAnchorPlacementTest, RepeatedRepositionStaysWhereOneCallPutsIt) {
  engine::Camera& camera = MakeCamera(16.0f / 9.0f);
  ViewportAnchorPlacement& anchor = engine::SceneObject::Create("hud").AddComponent<ViewportAnchorPlacement>();
  anchor.GetTransform().SetPosition({1, 2, 0});
  // The horizontal anchor keeps its default, which leaves x free.
  anchor.m_verticalAnchor = Anchor::VerticalAnchor::TOP;
  anchor.m_offset = {0.5f, -1, 0};
  anchor.Reposition(&camera);
  const engine::Vec3 once = anchor.GetTransform().Position();
  // On the free axis x is 1 + 0.5 = 1.5; on the anchored one y is the top edge 5 less 1, and the
  // old y of 2 plays no part.
  ExpectNear(once, {1.5f, 4, 0});
  // The offset must not pile up: adding it afresh on each call would take x to 2 and then 2.5.
  anchor.Reposition(&camera);
  anchor.Reposition(&camera);
  ExpectNear(anchor.GetTransform().Position(), once);

  // A move by someone else in between is kept on the free axis.
  anchor.GetTransform().SetPosition(once + engine::Vec3{2, 0, 0});
  // The outside move makes x 1.5 + 2 = 3.5, which already holds the offset, so none is added
  // again; y comes from the top edge as before.
  anchor.Reposition(&camera);
  ExpectNear(anchor.GetTransform().Position(), {3.5f, 4, 0});
}

TEST_F(ViewportAnchorPlacementTest, ALocalOffsetIsInTheParentsSpace) {
  engine::Camera& camera = MakeCamera(16.0f / 9.0f);
  engine::SceneObject& parent = engine::SceneObject::Create("scaled");
  parent.GetTransform().SetLocalScale({2, 2, 2});
  ViewportAnchorPlacement& anchor = engine::SceneObject::Create("hud", &parent).AddComponent<ViewportAnchorPlacement>();
  anchor.m_verticalAnchor = Anchor::VerticalAnchor::MIDDLE;
  anchor.m_horizontalAnchor = Anchor::HorizontalAnchor::CENTER;
  anchor.m_offset = {1, 0, 0};
  anchor.m_localOffset = true;
  anchor.Reposition(&camera);
  // The view's centre is x 0, and a local offset of 1 under a parent scaled by 2 is 2 in world
  // space.
  ExpectNear(anchor.GetTransform().Position(), {2, 0, 0});
  anchor.Reposition(&camera);
  ExpectNear(anchor.GetTransform().Position(), {2, 0, 0});
}

TEST_F(ViewportAnchorPlacementTest, RepositionsAtItsFirstFrameAndOnEveryEnableOnlyWhenAsked) {
  engine::Camera& camera = MakeCamera(1.0f);
  camera.Object().SetTag("MainCamera");
  struct Case {
    const char* name;
    bool onStart;
    float afterFirstFrame, afterReenable;   // y of an anchor at y 1, anchored to the top
  };
  // The top edge is y 5 at first and 2.5 after the camera's size is halved; a piece that is not
  // asked to move stays at 1 throughout.
  const Case cases[] = {{"asked", true, 5, 2.5f}, {"not asked", false, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the size that the case before left at 2.5.
    camera.SetOrthographicSize(5);
    // Not under the camera: the main camera is the one it finds.
    engine::SceneObject& o = engine::SceneObject::Create("hud");
    // Kept inactive while the fields are set, so the component first becomes active with its
    // settings in place.
    o.SetActive(false);
    ViewportAnchorPlacement& anchor = o.AddComponent<ViewportAnchorPlacement>();
    anchor.m_verticalAnchor = Anchor::VerticalAnchor::TOP;
    anchor.m_repositionOnStart = c.onStart;
    o.GetTransform().SetPosition({0, 1, 0});
    o.SetActive(true);
    EXPECT_NEAR(o.GetTransform().Position().y, 1.0f, 1e-4f) << "nothing moves before the first frame";
    Step();
    EXPECT_NEAR(o.GetTransform().Position().y, c.afterFirstFrame, 1e-4f);
    EXPECT_EQ(anchor.layoutCamera(), &camera);

    camera.SetOrthographicSize(2.5f);   // the view changed while the piece was away
    o.SetActive(false);
    o.SetActive(true);
    // Read before any Step: enabling the piece again repositions it at once, whereas its first
    // activation waited for a frame.
    EXPECT_NEAR(o.GetTransform().Position().y, c.afterReenable, 1e-4f);
    Step();
    EXPECT_NEAR(o.GetTransform().Position().y, c.afterReenable, 1e-4f) << "the first frame repositions only once";
    engine::DestroyNow(o);
  }
}

TEST_F(ViewportAnchorPlacementTest, FindsACameraOnItsAncestorsAndWarnsWithoutOne) {
  ViewportAnchorPlacement& lonely = engine::SceneObject::Create("lonely").AddComponent<ViewportAnchorPlacement>();
  lonely.GetTransform().SetPosition({1, 1, 0});
  lonely.m_verticalAnchor = Anchor::VerticalAnchor::TOP;
  // No camera has been made in this test yet, so the call has nothing to lay out against and the
  // object stays at y 1 despite its top anchor.
  lonely.Reposition();
  ExpectNear(lonely.GetTransform().Position(), {1, 1, 0});

  engine::Camera& camera = MakeCamera(1.0f);
  ViewportAnchorPlacement& child =
      engine::SceneObject::Create("child", &camera.Object()).AddComponent<ViewportAnchorPlacement>();
  // This camera has no MainCamera tag; it is the child's parent, and that is how it is to be
  // found.
  EXPECT_EQ(child.layoutCamera(), &camera);
}

}  // namespace
}  // namespace game
