/*
 * Checks how a widget's rectangle follows its pivot, transform, size and anchors, and how a
 * textured widget reaches the draw list. Most results are read straight after the setter, with no
 * frame between. A Step is needed only where anchors are re-applied on update or where something
 * must be drawn. The scene's UI camera shows 180 units of height centred on the origin, which the
 * anchor numbers depend on.
 */
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/ui/click_sound.h"
#include "engine/ui/texture_widget.h"
#include "tests/engine/ui/ui_scene.h"

namespace engine::ui {
namespace {

class WidgetTest : public test::UiScene {};

TEST_F(WidgetTest, CornersFollowThePivotAndTheTransform) {
  SceneObject& o = m_engine.CreateObject("Box");
  o.GetTransform().SetPosition({100, 50, 0});
  o.GetTransform().SetLocalScale({2, 2, 1});
  Widget& w = o.AddComponent<Widget>();
  w.SetWidth(40);
  w.SetHeight(20);
  struct Case { Pivot pivot; Vec3 bottomLeft; Vec3 topRight; };
  // The pivot is the local origin, so it decides where the 40 x 20 rectangle lies around it: a
  // top-left pivot puts the rectangle at x 0..40 and y -20..0.
  const Case cases[] = {
      {Pivot::Center, {-20, -10, 0}, {20, 10, 0}},
      {Pivot::TopLeft, {0, -20, 0}, {40, 0, 0}},
      {Pivot::BottomRight, {-40, 0, 0}, {0, 20, 0}},
      {Pivot::Left, {0, -10, 0}, {40, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.pivot));
    w.SetPivot(c.pivot);
    const std::array<Vec3, 4> local = w.localCorners();
    // Corners run clockwise from the bottom left: bottom left, top left, top right, bottom right.
    EXPECT_EQ(local[0], c.bottomLeft);
    EXPECT_EQ(local[1], (Vec3{c.bottomLeft.x, c.topRight.y, 0}));
    EXPECT_EQ(local[2], c.topRight);
    EXPECT_EQ(local[3], (Vec3{c.topRight.x, c.bottomLeft.y, 0}));
    // Scale applies before position: for the centre pivot, (20, 10) doubled and moved by (100, 50)
    // is (140, 70).
    EXPECT_EQ(w.worldCorners()[2], (Vec3{100, 50, 0} + c.topRight * 2.0f));
  }
}

TEST_F(WidgetTest, ColourAndAlphaReadBackExactlyAsWritten) {
  Widget& w = m_engine.CreateObject("Scrim").AddComponent<Widget>();
  // Values outside 0..1 must come back unclamped, hence the exact comparison.
  for (float a : {0.5f, 1.25f, -0.5f, 0.3f}) {
    w.SetAlpha(a);
    EXPECT_EQ(w.alpha(), a);
  }
  w.SetColor({2, -1, 0.5f, 0.3f});
  EXPECT_EQ(w.color(), (Color{2, -1, 0.5f, 0.3f}));
  EXPECT_FLOAT_EQ(w.finalAlpha(), 0.3f);
}

TEST_F(WidgetTest, AutoResizedColliderFollowsTheRectangle) {
  SceneObject& o = m_engine.CreateObject("Icon");
  BoxCollider& box = o.AddComponent<BoxCollider>();
  Widget& w = o.AddComponent<Widget>();
  w.SetPivot(Pivot::BottomLeft);
  w.SetAutoResizeCollider(true);
  w.SetWidth(30);
  w.SetHeight(10);
  EXPECT_EQ(box.Size(), (Vec3{30, 10, 1}));
  // With the pivot in the corner the middle of the 30 x 10 rectangle is at (15, 5), so the
  // collider needs its centre moved as well as its size.
  EXPECT_EQ(box.Center(), (Vec3{15, 5, 0}));
}

TEST_F(WidgetTest, AnchorsHoldEdgesToATargetAndTheCameraView) {
  SceneObject& target = m_engine.CreateObject("Target");
  Widget& t = target.AddComponent<Widget>();
  t.SetWidth(100);
  t.SetHeight(40);   // x -50..50, y -20..20
  SceneObject& o = m_engine.CreateObject("Bar");
  Widget& w = o.AddComponent<Widget>();
  // The widget is switched off while its anchors are written, so that enabling it applies all
  // three together.
  w.SetEnabled(false);
  w.leftAnchor = {&target, 0.0f, 10};
  w.rightAnchor = {&target, 1.0f, -10};
  w.topAnchor = {&m_uiCamera->Object(), 1.0f, -5};   // 5 units below the top of the screen
  w.SetEnabled(true);                                  // anchors apply on enable
  // The target's edges at -50 and 50 are moved inwards by 10, giving -40 to 40. The top is the
  // camera's upper edge, 90, less 5.
  EXPECT_EQ(w.width(), 80);
  const std::array<Vec3, 4> c = w.worldCorners();
  EXPECT_FLOAT_EQ(c[0].x, -40.0f);
  EXPECT_FLOAT_EQ(c[2].x, 40.0f);
  EXPECT_FLOAT_EQ(c[2].y, 85.0f);
  EXPECT_EQ(w.height(), 100);                          // kept: only the top is anchored
  t.SetWidth(200);
  Step();
  EXPECT_EQ(w.width(), 80);                            // on enable only, by default
  w.SetAnchorUpdate(AnchorUpdate::OnUpdate);
  Step();
  // The target now spans -100..100, so the anchored edges are at -90 and 90.
  EXPECT_EQ(w.width(), 180);
}

TEST_F(WidgetTest, TextureWidgetDrawsItsTextureAndCountsChanges) {
  SceneObject& o = m_engine.CreateObject("Card");
  o.SetLayer(test::UI_LAYER);
  TextureWidget& w = o.AddComponent<TextureWidget>();
  const std::uint32_t before = w.Changes();
  TextureRef texture = Texture::Create(4, 4);
  w.SetMainTexture(texture);
  w.SetUvRect({0, 0, 0.5f, 1});
  w.MarkAsChanged();
  // Three calls raise the counter by two, so compare it for change and do not read it as a number
  // of calls.
  EXPECT_EQ(w.Changes(), before + 2);
  Step();
  const DrawList& list = RenderWorld::Current().List();
  const DrawItemInfo* item = list.FindItem("Card");
  ASSERT_NE(item, nullptr);
  bool drawn = false;
  // A negative item index means the command has no item, so it is tested before indexing. Items
  // are matched by address within this one list, and the last matching command decides the result.
  for (const DrawCommand& c : list.Commands())
    if (c.item >= 0 && &list.Items()[std::size_t(c.item)] == item) {
      drawn = c.texture == texture.get() && c.uvRect.width == 0.5f;
    }
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace engine::ui
