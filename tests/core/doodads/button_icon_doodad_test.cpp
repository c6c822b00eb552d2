/*
 * Checks the prompt a ButtonIconDoodad shows while the hero stands in its area. The fixture fills
 * a type registry and makes it current; the test then builds a template, a hero and a door by
 * hand. One engine step creates the prompt under the marker, and further steps follow the hero as
 * he moves, read back through the animator's interactable flag.
 */
#include "core/doodads/button_icon_doodad.h"

#include <gtest/gtest.h>

#include "core/base/register_core_base_types.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/interactive_doodad.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

struct QuibStub final : engine::Component, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
  void SetCanInteract(InteractiveDoodad* doodad, bool on) override {
    // Withdrawals are not counted, so a final zero means no offer was made at any time, not just
    // that none is open.
    if (on) ++offers;
    (void)doodad;
  }
  int offers = 0;
};

class ButtonIconDoodadTest : public engine::test::EngineTest {
protected:
  ButtonIconDoodadTest() {
    engine::RegisterCoreTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterRenderTypes(m_registry);
    RegisterCoreBaseTypes(m_registry);
    game::RegisterCoreTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  // The current registry is a pointer to m_registry, so it is cleared before that member is
  // destroyed.
  ~ButtonIconDoodadTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  engine::TypeRegistry m_registry;
};

TEST_F(ButtonIconDoodadTest, ShowsItsPromptWhileTheHeroIsInsideWithoutAPlacement) {
  SceneObject& prompt = m_engine.CreateObject("prompt");
  prompt.GetTransform().SetLocalScale({2, 2, 2});
  engine::Animator& promptTemplate = prompt.AddComponent<engine::Animator>();
  prompt.SetActive(false);
  SceneObject& hero = m_engine.CreateObject("hero");
  hero.GetTransform().SetPosition({10, 0, 0});
  QuibStub& quib = hero.AddComponent<QuibStub>();

  // A door under a mirrored parent, its prompt on a marker above it.
  SceneObject& parent = m_engine.CreateObject("mirrored");
  // Gives the door a negative world x scale, so a prompt that made up for the mirroring would show
  // up below with a negative local x.
  parent.GetTransform().SetLocalScale({-1, 1, 1});
  SceneObject& door = m_engine.CreateObject("door", &parent);
  // Two units wide and high around the door: a hero at (0.5, 0.5) is within it, one at (0, 3) is
  // above it. It has no depth, yet a hero at z 7 still counts as inside.
  door.AddComponent<engine::BoxCollider>().SetSize({2, 2, 0});
  SceneObject& marker = m_engine.CreateObject("marker", &door);
  marker.GetTransform().SetLocalPosition({0, 1.5f, 0});
  ButtonIconDoodad& d = door.AddComponent<ButtonIconDoodad>();
  d.m_buttonIconTemplate = engine::Ref<engine::Animator>(&promptTemplate);
  d.m_buttonIconParent = engine::Ref<SceneObject>(&marker);
  EXPECT_EQ(d.buttonAnimator(), nullptr);

  Step();   // its first frame initialises it
  ASSERT_NE(d.buttonAnimator(), nullptr);
  engine::Transform& shown = d.buttonAnimator()->GetTransform();
  EXPECT_EQ(shown.Parent(), &marker.GetTransform());
  EXPECT_EQ(shown.LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(shown.LocalScale(), Vec3(2, 2, 2)) << "the template's own scale, not turned round";

  struct Case {
    const char* name;
    Vec3 heroAt;
    bool shown;
  };
  const Case cases[] = {
      {"outside", {10, 0, 0}, false},
      {"inside", {0.5f, 0.5f, 0}, true},
      {"inside, whatever his depth", {0.5f, 0.5f, 7}, true},
      {"out again", {0, 3, 0}, false},
  };
  // The rows share one door and run in order, so the last one checks that the flag drops again
  // after being set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.GetTransform().SetPosition(c.heroAt);
    Step();
    EXPECT_EQ(d.buttonAnimator()->GetBool("interactable"), c.shown);
  }
  EXPECT_EQ(quib.offers, 0) << "it never becomes the hero's target";

  d.OnInit(nullptr);
  EXPECT_EQ(marker.GetTransform().ChildCount(), 1) << "one prompt per object";
}

}  // namespace
}  // namespace game
