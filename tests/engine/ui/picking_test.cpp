/*
 * Checks which object is found under a screen point when widgets, panels and world colliders
 * overlap. One scene holds a separate overlap at each tested place, and a table of points is run
 * through Picked. The cases share that scene and run in order, so a change made by one lasts for
 * those after it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "tests/engine/ui/ui_scene.h"

namespace engine::ui {
namespace {

class PickingTest : public test::UiScene {};

TEST_F(PickingTest, RanksWidgetsByPanelAndDepthAndFallsThroughToTheWorld) {
  using test::UiScene;
  Panel& low = MakePanel("Low", 0, 0);
  Panel& high = MakePanel("High", 1, 0);
  MakeWidget("LowWidget", {-100, 0}, 40, 10, &low.Object());     // deeper, but in the lower panel
  MakeWidget("HighWidget", {-100, 0}, 40, 0, &high.Object());
  Panel& same = MakePanel("Same", 0, 0);
  MakeWidget("Back", {0, 0}, 40, 1, &same.Object());
  Widget& front = MakeWidget("Front", {0, 0}, 40, 2, &same.Object());
  Panel& clip = MakePanel("Clip", 5, 0);
  // The clip region is 20 wide and the widget in it 60, reaching from x 70 to 130. At 125 the
  // point is on the widget but outside the clip, so the pick goes to Under, although its panel has
  // the lower order.
  clip.GetTransform().SetPosition({100, 0, 0});
  clip.SetClipping(PanelClipping::Rectangle);
  clip.SetClipRegion({0, 0, 20, 20});
  MakeWidget("Clipped", {100, 0}, 60, 0, &clip.Object());
  MakeWidget("Under", {100, 0}, 60, 0, &low.Object());
  // The world, seen by the main camera: 18 pixels a unit.
  SceneObject& ground = m_engine.CreateObject("Ground");
  // Two units are 36 pixels, so Ground lies behind Front and Back at the screen's centre and shows
  // up only once the UI camera is out of play.
  ground.AddComponent<BoxCollider>().SetSize({2, 2, 0});
  SceneObject& icon = m_engine.CreateObject("MapIcon");
  // -3.5 units * 18 = -63 pixels, the point the map case asks for.
  icon.GetTransform().SetPosition({0, -3.5f, 0});
  icon.AddComponent<BoxCollider>().SetSize({30.0f / 18.0f, 30.0f / 18.0f, 0});   // a 30-pixel icon

  struct Case { const char* name; Vec2 screen; std::function<void()> before; const char* picked; };
  // The hooks are not undone: Front's collider stays disabled, and the event mask case stands last
  // because it would take the widgets away from any case after it.
  const Case cases[] = {
      {"higher panel order wins over widget depth", UiScene::Screen({-100, 0}), nullptr, "HighWidget"},
      {"same panel: higher widget depth wins", UiScene::Screen({0, 0}), nullptr, "Front"},
      {"disabled collider is not picked", UiScene::Screen({0, 0}),
       [&] { front.GetComponent<BoxCollider>()->SetEnabled(false); }, "Back"},
      {"inside the panel clip", UiScene::Screen({100, 0}), nullptr, "Clipped"},
      {"outside the panel clip: the widget below", UiScene::Screen({125, 0}), nullptr, "Under"},
      {"world collider through the map camera", UiScene::Screen({0, -63}), nullptr, "MapIcon"},
      {"nothing anywhere", UiScene::Screen({-150, 80}), nullptr, "(nothing)"},
      {"UI camera with event mask 0: the world behind", UiScene::Screen({0, 0}),
       [&] { m_uiCamera->SetEventMask(0); }, "Ground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before();
    EXPECT_EQ(Picked(c.screen), c.picked);
  }
}

}  // namespace
}  // namespace engine::ui
