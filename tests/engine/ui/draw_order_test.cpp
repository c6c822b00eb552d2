#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite_widget.h"
#include "tests/engine/ui/ui_scene.h"

namespace engine::ui {
namespace {

using engine::test::LogCapture;

class DrawOrderTest : public test::UiScene {
protected:
  Label& Text(const std::string& name, Panel* panel, int depth, int layer = test::UI_LAYER) {
    SceneObject& o = m_engine.CreateObject(name, panel != nullptr ? &panel->Object() : nullptr);
    o.SetLayer(layer);
    Label& l = o.AddComponent<Label>();
    l.SetText(name);
    l.SetDepth(depth);
    return l;
  }
  /// Object names drawn by camera `index` (0: the world camera, 1: the UI camera), in order.
  std::vector<std::string> Drawn(int index) {
    Step();
    const DrawList& list = RenderWorld::Current().List();
    std::vector<std::string> out;
    for (const DrawItemInfo& item : list.Items())
      if (item.camera == index) out.emplace_back(list.ObjectName(item));
    return out;
  }
};

TEST_F(DrawOrderTest, PanelsByOrderAndDepthWidgetsByDepthAfterTheRenderers) {
  LogCapture log;   // the sprite renderer has no art
  Panel& top = MakePanel("Top", 2, 0);
  Panel& deep = MakePanel("Deep", 0, 5);
  Panel& shallow = MakePanel("Shallow", 0, 1);
  Text("InTop", &top, -10);
  Text("DeepB", &deep, 3);
  Text("DeepA", &deep, 1);
  Text("DeepA2", &deep, 1);                 // same depth: creation order
  Text("Shallow1", &shallow, 0);
  Text("Loose", nullptr, 0);                 // no panel: an implicit one at depth 0
  // A world-space number under the main camera draws in the world, after the world's renderers.
  Text("CombatNumber", nullptr, 0, 0);
  SceneObject& ground = m_engine.CreateObject("Ground");
  ground.AddComponent<SpriteRenderer>().SetSortingOrder(100);

  EXPECT_EQ(Drawn(0), (std::vector<std::string>{"Ground", "CombatNumber"}));
  EXPECT_EQ(Drawn(1), (std::vector<std::string>{"Loose", "Shallow1", "DeepA", "DeepA2", "DeepB", "InTop"}));
}

TEST_F(DrawOrderTest, HiddenLabelsAndInvisiblePanelsDrawNothing) {
  Panel& outer = MakePanel("Outer", 0, 0);
  Panel& inner = MakePanel("Inner", 0, 1, &outer.Object());
  Label& disabled = Text("Disabled", &outer, 0);
  Label& inactive = Text("Inactive", &outer, 0);
  Text("Shown", &inner, 0);
  disabled.SetEnabled(false);
  inactive.Object().SetActive(false);
  EXPECT_EQ(Drawn(1), std::vector<std::string>{"Shown"});
  EXPECT_TRUE(disabled.Object().IsActiveInHierarchy());   // the label's own flag, not its object's

  // Nested panels multiply their alphas; the colour is clamped only when drawn.
  outer.SetAlpha(0.5f);
  inner.SetAlpha(1.5f);
  Step();
  const DrawList& list = RenderWorld::Current().List();
  float alpha = -1;
  for (const DrawCommand& c : list.Commands())
    if (c.item >= 0 && list.ObjectName(list.Items()[std::size_t(c.item)]) == "Shown") alpha = c.color.a;
  EXPECT_FLOAT_EQ(alpha, 0.75f);
  EXPECT_EQ(inner.alpha(), 1.5f);
  outer.SetAlpha(0.0f);
  EXPECT_EQ(Drawn(1), std::vector<std::string>{});
}

TEST_F(DrawOrderTest, AClippedPanelCutsItsWidgets) {
  LogCapture log;   // the sprite has no atlas: it draws its placeholder, which the clip cuts too
  Panel& clip = MakePanel("Clip", 0, 0);
  clip.SetClipping(PanelClipping::Rectangle);
  clip.SetClipRegion({0, 0, 40, 20});   // screen x 140..180, y 80..100
  Widget& wide = MakeWidget<SpriteWidget>("Wide", {0, 0}, 100, 0, &clip.Object());
  Step();
  // Its commands sit between a viewport cut to the clip rectangle and one back to the whole camera.
  const DrawList& list = RenderWorld::Current().List();
  std::vector<std::string> sequence;
  for (const DrawCommand& c : list.Commands()) {
    if (c.kind == DrawCommandKind::Viewport) {
      sequence.push_back("viewport " + std::to_string(int(c.rect.x)) + "," + std::to_string(int(c.rect.y)) + " " +
                         std::to_string(int(c.rect.width)) + "x" + std::to_string(int(c.rect.height)));
    } else if (c.item >= 0 && list.ObjectName(list.Items()[std::size_t(c.item)]) == wide.Name()) {
      if (sequence.empty() || sequence.back() != "Wide") sequence.push_back("Wide");
    }
  }
  const auto cut = std::find(sequence.begin(), sequence.end(), "viewport 140,80 40x20");
  ASSERT_NE(cut, sequence.end());
  EXPECT_EQ(std::vector<std::string>(cut, sequence.end()),
            (std::vector<std::string>{"viewport 140,80 40x20", "Wide", "viewport 0,0 320x180"}));
}

TEST_F(DrawOrderTest, LabelSizeAndCorners) {
  Label& l = Text("Caption", nullptr, 0);
  l.SetText("Hello");
  l.SetFontSize(8);          // a glyph is 6 units wide at size 8
  l.SetPivot(Pivot::Bottom);
  l.GetTransform().SetPosition({10, 20, 0});
  EXPECT_EQ(l.localSize(), (Vec2{30, 8}));
  const std::array<Vec3, 4> c = l.worldCorners();
  EXPECT_EQ(c[0], (Vec3{-5, 20, 0}));    // bottom left
  EXPECT_EQ(c[2], (Vec3{25, 28, 0}));    // top right
  l.SetOverflow(LabelOverflow::ResizeHeight);
  l.SetWidth(18);                        // three glyphs a line
  l.SetText("abc def");
  EXPECT_EQ(l.Lines(), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(l.localSize(), (Vec2{18, 16}));
  l.SetMaxLineCount(1);
  EXPECT_EQ(l.Lines(), std::vector<std::string>{"abc"});
  l.SetMaxLineCount(0);
  l.SetOverflow(LabelOverflow::Shrink);
  l.SetHeight(8);                        // two lines cannot fit: the font shrinks until they do
  EXPECT_LT(l.PrintedFontSize(), 8.0f);
}

}  // namespace
}  // namespace engine::ui
