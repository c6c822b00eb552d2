/*
 * Builds a small menu in code, renders it without a window into a 320 by 180 pixel buffer and
 * compares the result with a stored picture. The fixture's widget helpers all create their objects
 * through Node, which puts them on the one layer the test's camera draws. The scene must be
 * complete and stepped before the render list is read, because the picture is taken from that list
 * once.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/golden_picture.h"

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_world.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using engine::test::LogCapture;

constexpr int UI = 5;

class GoldenMenuTest : public test::UiTest {
protected:
  // Positions are local, so a child is given as an offset from its parent: SoundCheck at 0,0
  // shares SoundBox's place at -120,-10 in the menu. A null parent makes a root object.
  SceneObject& Node(const std::string& name, Vec2 at, SceneObject* parent) {
    SceneObject& o = m_engine.CreateObject(name, parent);
    o.SetLayer(UI);
    o.GetTransform().SetLocalPosition({at.x, at.y, 0});
    return o;
  }
  SpriteWidget& Sprite(const std::string& name, Vec2 at, int w, int h, const char* frame, SpriteType type,
                       SceneObject* parent, int depth = 0) {
    SpriteWidget& s = Node(name, at, parent).AddComponent<SpriteWidget>();
    s.SetAtlas("Menu");
    s.SetSpriteName(frame);
    s.SetType(type);
    s.SetWidth(w);
    s.SetHeight(h);
    s.SetDepth(depth);
    return s;
  }
  Label& Text(const std::string& name, Vec2 at, const char* text, int size, SceneObject* parent, int depth = 2) {
    Label& l = Node(name, at, parent).AddComponent<Label>();
    l.SetText(text);
    l.SetFontSize(size);
    l.SetDepth(depth);
    return l;
  }
  // The label is a child of the sprite's object, so it moves along when the grid places the
  // button. The collider repeats the sprite's 80 by 24 size, so change both together.
  Button& MenuButton(const std::string& name, const char* text, SceneObject* parent) {
    SpriteWidget& s = Sprite(name, {0, 0}, 80, 24, "button", SpriteType::Sliced, parent, 1);
    s.Object().AddComponent<BoxCollider>().SetSize({80, 24, 0});
    Label& l = Text(name + "Label", {0, 0}, text, 8, &s.Object());
    l.SetPivot(Pivot::Center);
    l.SetColor({0.1f, 0.1f, 0.2f, 1});
    return s.Object().AddComponent<Button>();
  }
};

TEST_F(GoldenMenuTest, SmallMenuMatchesTheGoldenPicture) {
  // Set before any label exists, replacing a value from the environment, so that each run asks for
  // the same font.
  setenv("QUIB_FONT", "builtin", 1);
  m_engine.GetScreen().Resize(320, 180);
  LogCapture log;   // the unknown sprite's warning is expected

  SceneObject& cameraObject = Node("UICamera", {0, 0}, nullptr);
  // Node leaves z at 0, where the widgets are too, so the camera has to be moved back to see them.
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  // This is half the view's height: 2 * 90 = 180 units over 180 pixels, so one UI unit covers one
  // pixel.
  camera.SetOrthographicSize(90);
  camera.SetCullingMask(1u << UI);
  camera.SetBackgroundColor({0.12f, 0.14f, 0.22f, 1});

  SceneObject& menu = Node("Menu", {0, 0}, nullptr);
  menu.AddComponent<Panel>();
  SpriteWidget& frame = Sprite("Frame", {0, 0}, 300, 164, "button", SpriteType::Sliced, &menu, -1);
  frame.SetColor({0.35f, 0.4f, 0.6f, 1});
  Text("Title", {0, 68}, "QUIB", 16, &menu).SetPivot(Pivot::Center);

  SceneObject& row = Node("Buttons", {0, 36}, &menu);
  Grid& grid = row.AddComponent<Grid>();
  // Cells of 92 leave 12 units between buttons 80 wide. Centred, the three stand at x -92, 0 and
  // 92.
  grid.SetCellWidth(92);
  grid.SetPivot(Pivot::Center);
  MenuButton("Play", "Play", &row);
  MenuButton("Options", "Options", &row);
  MenuButton("Quit", "Quit", &row).SetIsEnabled(false);
  grid.Reposition();

  SpriteWidget& box = Sprite("SoundBox", {-120, -10}, 20, 20, "track", SpriteType::Sliced, &menu, 1);
  SpriteWidget& check = Sprite("SoundCheck", {0, 0}, 16, 16, "check", SpriteType::Simple, &box.Object(), 2);
  Toggle& toggle = box.Object().AddComponent<Toggle>();
  toggle.SetActiveSprite(&check);
  toggle.SetValue(true);
  Text("SoundLabel", {-100, -6}, "Sound", 8, &menu).SetPivot(Pivot::Left);

  SceneObject& volume = Node("Volume", {50, -10}, &menu);
  Sprite("Track", {0, 0}, 140, 12, "track", SpriteType::Sliced, &volume, 1);
  SpriteWidget& fill = Sprite("Fill", {0, 0}, 136, 8, "fill", SpriteType::Filled, &volume, 2);
  fill.SetColor({0.95f, 0.7f, 0.2f, 1});
  Slider& slider = volume.AddComponent<Slider>();
  slider.SetForegroundWidget(&fill);
  slider.SetValue(0.4f);

  SpriteWidget& radial = Sprite("Cooldown", {-60, -52}, 40, 40, "fill", SpriteType::Filled, &menu, 1);
  radial.SetFillDirection(FillDirection::Radial360);
  radial.SetFillAmount(0.25f);
  radial.SetColor({0.3f, 0.9f, 0.9f, 1});
  Sprite("Missing", {60, -52}, 40, 40, "nope", SpriteType::Simple, &menu, 1);

  Step(2);
  HeadlessBackend backend;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(backend.Render(RenderWorld::Current().List(), 320, 180, pixels));
  // Counted after two frames and the render, so a warning repeated for the same sprite fails here
  // as well.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning: the unknown sprite name";

  engine::test::ExpectMatchesGoldenPicture(pixels, 320, 180, engine::test::GoldenPicturePath(QUIB_TEST_FIXTURES, "menu.png"));
}

}  // namespace
}  // namespace engine::ui
