#include "presentation/ui/ov_ui_prog_bar_touch.h"

#include <gtest/gtest.h>

#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_radial_bar.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A bar whose box collider spans x 0 to 10, under a camera.
class OvUIProgBarTouchTest : public engine::test::EngineTest {
protected:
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
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 0.4f}, Case{5, 0.4f}, Case{7, 0.8f}, Case{10, 1}, Case{12, 1}}) {
    touch.ApplyHit({c.x, 0, 0});
    EXPECT_FLOAT_EQ(m_bar->pctFull(), c.pct) << "hit at x " << c.x;
  }
}

TEST_F(OvUIProgBarTouchTest, AZeroWidthColliderChangesNothing) {
  OvUIProgBarTouch& touch = MakeTouchBar(0);
  m_bar->SetPctFull(0.6f);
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
  Step();
  EXPECT_EQ(o.GetComponent<OvUIProgBarTouch>(), nullptr);
}

}  // namespace
}  // namespace game
