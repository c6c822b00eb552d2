/*
 * Puts two sprite back-ends through the same checks of colour, alpha and visibility, first with a
 * live component and then after its object is destroyed. One template function does the work, so
 * both back-ends are held to the same behaviour.
 */
#include "presentation/ui/component_sprite.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/sprite/frame_sprite.h"
#include "engine/ui/sprite_widget.h"
#include "presentation/ui/ov_frame_sprite.h"
#include "presentation/ui/ov_widget_sprite.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class ComponentSpriteTest : public engine::test::EngineTest {};

/// Both sprite back-ends share one colour-and-visibility part; it must hold up with its component and
/// after the component is gone.
template <class Component, class Backend>
void CheckColourAndVisibility(const char* name) {
  SCOPED_TRACE(name);
  engine::SceneObject& art = engine::SceneObject::Create("art");
  Component& component = art.AddComponent<Component>();
  component.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  // A separate object, so the test can tell the component's transform from the owner's, which the
  // sprite falls back on later.
  engine::SceneObject& owner = engine::SceneObject::Create("owner");
  Backend sprite(&component, owner.GetTransform());

  sprite.SetTintColor({0.5f, 0.5f, 0.5f, 0.75f});
  EXPECT_EQ(component.color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.75f}));
  // Replaces only the alpha; the tint keeps its red, green and blue of 0.5.
  sprite.SetAlpha(0.25f);
  EXPECT_EQ(sprite.tintColor(), (engine::Color{0.5f, 0.5f, 0.5f, 0.25f}));
  EXPECT_FLOAT_EQ(sprite.alpha(), 0.25f);
  EXPECT_EQ(&sprite.transform(), &art.GetTransform());
  // Hiding switches off the component's whole object, not just its drawing.
  sprite.Hide(true);
  EXPECT_TRUE(sprite.isHidden());
  EXPECT_FALSE(art.ActiveSelf());
  sprite.Hide(false);
  EXPECT_FALSE(sprite.isHidden());

  // Without its component: neutral answers from the owner, and nothing is written.
  engine::DestroyNow(art);
  EXPECT_EQ(&sprite.transform(), &owner.GetTransform());
  // A sprite without its component reports itself hidden with alpha 0, although its tint answers
  // white. Alpha is therefore not simply read from the tint.
  EXPECT_TRUE(sprite.isHidden());
  EXPECT_FLOAT_EQ(sprite.alpha(), 0.0f);
  EXPECT_EQ(sprite.tintColor(), engine::Color::White());
  // The setters have to accept calls without a component, and the owner has to be still active
  // afterwards.
  sprite.SetAlpha(1.0f);
  sprite.SetTintColor(engine::Color::White());
  sprite.Hide(false);
  EXPECT_TRUE(owner.ActiveSelf());
}

TEST_F(ComponentSpriteTest, ColourAndVisibilityGoThroughTheComponentAndAreNeutralWithoutIt) {
  // The name goes into the failure trace and tells which back-end failed.
  CheckColourAndVisibility<engine::FrameSprite, FrameSpriteImpl>("frame sprite");
  CheckColourAndVisibility<engine::ui::SpriteWidget, WidgetSpriteImpl>("toolkit sprite");
}

}  // namespace
}  // namespace game
