/*
 * Checks a placement that copies a view template under its own object. The template has a
 * position, scale and rotation that all differ from the defaults, so each value on the copy shows
 * whether it was taken over or reset. The placement makes the copy on its first frame, hands out
 * that same copy afterwards and destroys it on request.
 */
#include <gtest/gtest.h>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mb_view.h"
#include "framework/mvp/template_generic_object_placement.h"
#include "framework/startup/register_app_flow_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Binds the generic placement to one view type, giving AddComponent a concrete class.
class ViewPlacement final : public GenericViewPlacement<EmptyView> {};

class TemplatePlacementTest : public engine::test::EngineTest {
protected:
  TemplatePlacementTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    RegisterAppFlowTypes(registry);
  }
};

TEST_F(TemplatePlacementTest, TheCopySitsAtTheOriginWithTheTemplatesScaleAndNoRotation) {
  SceneObject& templ = SceneObject::Create("Card");
  templ.GetTransform().SetLocalPosition(Vec3{4, 5, 6});
  templ.GetTransform().SetLocalScale(Vec3{2, 3, 1});
  templ.GetTransform().SetLocalEulerAngles(Vec3{0, 0, 45});
  EmptyView& view = templ.AddComponent<EmptyView>();

  SceneObject& host = SceneObject::Create("Host");
  // A host scale other than 1 shows that the copy keeps the template's local scale: 2, 3, 1 and
  // not 1, 1.5, 0.5.
  host.GetTransform().SetLocalScale(Vec3{0.5f, 0.5f, 0.5f});
  auto& placement = host.AddComponent<ViewPlacement>();
  placement.SetTemplate(&view);
  placement.SetCreateObjectOnStart(true);
  EXPECT_FALSE(placement.objectExists());
  Step();   // its first frame makes the copy
  ASSERT_TRUE(placement.objectExists());
  EmptyView* copy = placement.ManagedObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &view);
  const engine::Transform& t = copy->GetTransform();
  EXPECT_EQ(copy->Object().Parent(), &host);
  EXPECT_EQ(t.LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(t.LocalScale(), (Vec3{2, 3, 1}));
  EXPECT_FLOAT_EQ(t.LocalRotation().w, 1.0f);
  EXPECT_EQ(placement.view(), copy);   // made once

  // A Ref can be asked whether its object is still alive, where the raw copy pointer would dangle
  // after the step.
  engine::Ref<SceneObject> copyObject(copy->Object());
  placement.Delete();
  Step();
  EXPECT_FALSE(copyObject.IsAlive());
  EXPECT_FALSE(placement.objectExists());
}

}  // namespace
}  // namespace game
