/*
 * Checks that pointing at a bar sets its fill level. The first fixture hands world points straight
 * to ApplyHit and checks the arithmetic, the zero-width case and the effect on key navigation. The
 * second goes the whole way: a scripted device sample enters at the input stage, is cast through
 * the camera at the box collider, and ends as the bar's pctFull(). The component needs a camera
 * above it and a collider and bar on its own object.
 */
#include "presentation/ui/ov_ui_prog_bar_touch.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_radial_bar.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A bar whose box collider spans x 0 to 10, under a camera.
class OvUIProgBarTouchTest : public engine::test::EngineTest {
protected:
  // The object is centred at width / 2, so the left edge lies at x 0 and a hit's x divided by the
  // width is directly the fraction of the bar. Each call replaces m_bar with the newest bar.
  OvUIProgBarTouch& MakeTouchBar(float width) {
    engine::SceneObject& camera = engine::SceneObject::Create("camera");
    camera.AddComponent<engine::Camera>();
    engine::SceneObject& o = engine::SceneObject::Create("bar", &camera);
    o.GetTransform().SetPosition({width / 2, 0, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({width, 1, 0});
    m_bar = &o.AddComponent<OvWidgetRadialBar>();
    return o.AddComponent<OvUIProgBarTouch>();
  }
  OvWidgetRadialBar* m_bar = nullptr;
};

TEST_F(OvUIProgBarTouchTest, HitsSnapToFifthsWithHalvesToEven) {
  OvUIProgBarTouch& touch = MakeTouchBar(10);
  struct Case {
    float x, pct;
  };
  // The fraction times five is rounded, with halves going to the even number. A hit at x 1 gives
  // 0.5, which rounds to 0; x 3 gives 1.5, so 2 fifths or 0.4; x 5 gives 2.5, again 2; x 7 gives
  // 3.5, so 4 fifths or 0.8. Beyond the right edge x 12 is held at 1.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 0.4f}, Case{5, 0.4f}, Case{7, 0.8f}, Case{10, 1}, Case{12, 1}}) {
    touch.ApplyHit({c.x, 0, 0});
    EXPECT_FLOAT_EQ(m_bar->pctFull(), c.pct) << "hit at x " << c.x;
  }
}

TEST_F(OvUIProgBarTouchTest, AZeroWidthColliderChangesNothing) {
  OvUIProgBarTouch& touch = MakeTouchBar(0);
  m_bar->SetPctFull(0.6f);
  // Position over width would be 0 / 0 here, so the hit has to be dropped and the earlier 0.6 must
  // survive.
  touch.ApplyHit({0, 0, 0});
  EXPECT_FLOAT_EQ(m_bar->pctFull(), 0.6f);
}

TEST_F(OvUIProgBarTouchTest, AHitSelectsTheBarsKeyNavigationWhenItHasOne) {
  OvUIProgBarTouch& plain = MakeTouchBar(10);
  plain.ApplyHit({7, 0, 0});   // no key navigation on this bar: it still updates, and selects nothing
  EXPECT_FLOAT_EQ(m_bar->pctFull(), 0.8f);
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), nullptr);

  engine::SceneObject& camera = engine::SceneObject::Create("camera");
  camera.AddComponent<engine::Camera>();
  engine::SceneObject& o = engine::SceneObject::Create("keyed", &camera);
  o.AddComponent<engine::BoxCollider>().SetSize({10, 1, 0});
  o.AddComponent<OvWidgetRadialBar>();
  OvUIButtonKeys& keys = o.AddComponent<OvUIButtonKeys>();
  OvUIProgBarTouch& keyed = o.AddComponent<OvUIProgBarTouch>();
  keyed.ApplyHit({0, 0, 0});
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), &keys);
}

TEST_F(OvUIProgBarTouchTest, RemovesItselfWithoutACamera) {
  engine::SceneObject& o = engine::SceneObject::Create("bar");
  o.AddComponent<engine::BoxCollider>();
  o.AddComponent<OvWidgetRadialBar>();
  o.AddComponent<OvUIProgBarTouch>();
  // The camera is looked for above the bar and this object has no parent, so after one frame the
  // component must be gone.
  Step();
  EXPECT_EQ(o.GetComponent<OvUIProgBarTouch>(), nullptr);
}

/// A 256 x 256 screen seen by a camera of orthographic size 4 (32 pixels per unit) with a bar under it
/// whose box spans world x -2.5 to 2.5 and y -0.5 to 0.5; the pointer and touches are scripted per frame.
class OvUIProgBarTouchFrameTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    m_engine.GetScreen().Resize(256, 256);
    engine::Input::Reset();
    m_engine.AddStage(engine::Stage::Input, "test input", [this] { engine::Input::BeginFrame(m_sample); });
    engine::SceneObject& camera = engine::SceneObject::Create("camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    // Size 4 is half the visible height, so 8 world units fill 256 pixels, which gives the 32
    // pixels per unit used by Pixel.
    camera.AddComponent<engine::Camera>().SetOrthographicSize(4);
    engine::SceneObject& o = engine::SceneObject::Create("bar", &camera);
    o.GetTransform().SetPosition({0, 0, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({5, 1, 0});
    m_bar = &o.AddComponent<OvWidgetRadialBar>();
    o.AddComponent<OvUIProgBarTouch>();
    Step();
  }
  void TearDown() override { engine::Input::Reset(); }
  // World origin maps to the screen centre, so the point (-0.5, 0) becomes pixel (112, 128).
  static engine::Vec2 Pixel(engine::Vec2 world) { return {128 + world.x * 32, 128 + world.y * 32}; }

  engine::DeviceSample m_sample;
  OvWidgetRadialBar* m_bar = nullptr;
};

TEST_F(OvUIProgBarTouchFrameTest, AHeldPointerAndEveryTouchAreCastAtTheBarEachFrameAndTheLastHitWins) {
  struct Case {
    const char* name;
    bool mouseHeld;
    engine::Vec2 mouse;                  // world point under the pointer
    std::vector<engine::Vec2> touches;   // world points, in the engine's touch order
    float pct;                           // the bar starts each case at 0.6
  };
  // With the left edge at -2.5 and a width of 5, x -0.5 gives 2 / 5 = 0.4 and x 1.5 gives 4 / 5 =
  // 0.8. The starting 0.6 is not the result of any hit in the table, so an untouched bar can be
  // told from a written one.
  const Case cases[] = {
      {"held pointer over the bar", true, {-0.5f, 0}, {}, 0.4f},
      {"pointer over the bar, not held", false, {-0.5f, 0}, {}, 0.6f},
      {"held pointer above the bar", true, {-0.5f, 2}, {}, 0.6f},
      {"one touch", false, {}, {{1.5f, 0}}, 0.8f},
      {"two touches: the last wins", false, {}, {{1.5f, 0}, {-2.5f, 0}}, 0.0f},
      {"a touch after the pointer wins", true, {-0.5f, 0}, {{2.5f, 0.25f}}, 1.0f},
      {"a touch that misses leaves the pointer's hit", true, {-0.5f, 0}, {{2.5f, 3}}, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_bar->SetPctFull(0.6f);
    m_sample.mouseButtons = c.mouseHeld ? 1 : 0;
    m_sample.mousePosition = Pixel(c.mouse);
    m_sample.contacts.clear();
    m_sample.contactIdsAreFingerIds = true;
    for (std::size_t i = 0; i < c.touches.size(); ++i)
      m_sample.contacts.push_back({std::int64_t(i + 1), Pixel(c.touches[i]), false});
    Step();
    EXPECT_FLOAT_EQ(m_bar->pctFull(), c.pct);
    // Held on, the bar is written again every frame, over a value set in between.
    m_bar->SetPctFull(0.6f);
    Step();
    EXPECT_FLOAT_EQ(m_bar->pctFull(), c.pct);
    // Releases the pointer and all touches before the next case, so that it does not begin with
    // input still held.
    m_sample.mouseButtons = 0;
    m_sample.contacts.clear();
    Step(2);
  }
}

}  // namespace
}  // namespace game
