/*
 * Checks two switches behind the UIHidable interface: one that hides an object and one that hides
 * what a renderer draws. The first is judged by its own flag, whatever its parents do. The second
 * turns a renderer off, taking the assigned one first and otherwise looking on its own object at
 * the time of the call.
 */
#include "presentation/ui/ov_ui_hidable.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "presentation/ui/ov_ui_renderer.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class HideSwitchTest : public engine::test::EngineTest {};

TEST_F(HideSwitchTest, HidableAndRendererSwitchesHideAndShow) {
  engine::SceneObject& parent = engine::SceneObject::Create("parent");
  OvUIHidable& hidable = engine::SceneObject::Create("hidable", &parent).AddComponent<OvUIHidable>();
  engine::SceneObject& drawn = engine::SceneObject::Create("drawn");
  engine::MeshRenderer& renderer = drawn.AddComponent<engine::MeshRenderer>();
  OvUIRenderer& rendererSwitch = drawn.AddComponent<OvUIRenderer>();

  // The loop goes through the base pointer, so both types must keep isHidden() in step with Hide()
  // as a caller of the interface sees it.
  for (UIHidable* target : {static_cast<UIHidable*>(&hidable), static_cast<UIHidable*>(&rendererSwitch)}) {
    target->Hide(true);
    EXPECT_TRUE(target->isHidden());
    target->Hide(false);
    EXPECT_FALSE(target->isHidden());
  }
  rendererSwitch.Hide(true);
  EXPECT_FALSE(renderer.enabled());
  EXPECT_TRUE(rendererSwitch.IsHidden());

  // The hidable reads its own flag: an inactive parent does not make it hidden.
  parent.SetActive(false);
  EXPECT_FALSE(hidable.isHidden());
}

TEST_F(HideSwitchTest, RendererSwitchPrefersItsAuthoredRendererAndLooksUpTheOwnOneEachRead) {
  engine::SceneObject& other = engine::SceneObject::Create("other");
  engine::MeshRenderer& authored = other.AddComponent<engine::MeshRenderer>();
  engine::SceneObject& self = engine::SceneObject::Create("self");
  OvUIRenderer& rendererSwitch = self.AddComponent<OvUIRenderer>();

  // Without a renderer the switch must stay harmless: it answers null, counts as not hidden, and
  // ignores Hide.
  EXPECT_EQ(rendererSwitch.myRenderer(), nullptr);
  EXPECT_FALSE(rendererSwitch.isHidden());
  EXPECT_NO_THROW(rendererSwitch.Hide(true));

  engine::MeshRenderer& own = self.AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(rendererSwitch.myRenderer(), &own);   // added after the first read, still found
  rendererSwitch.m_renderer = &authored;
  rendererSwitch.Hide(true);
  EXPECT_FALSE(authored.enabled());
  // The own renderer stays on, which shows that the assigned one replaces it rather than being
  // hidden along with it.
  EXPECT_TRUE(own.enabled());
}

}  // namespace
}  // namespace game
