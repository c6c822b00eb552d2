/*
 * Checks how a placement turns a resource path into a view below its own object. The fixture
 * points the engine at test content and registers the types before any view is read. Reading
 * view() loads and caches the view, so the tests control loading by when they first call it. They
 * cover the default and the set path, resources that give no view, and what Delete and destruction
 * each do to a view already made.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mb_view.h"
#include "framework/mvp/resource_view_placement.h"
#include "framework/startup/register_app_flow_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;

class ResourceViewPlacementTest : public engine::test::EngineTest {
protected:
  ResourceViewPlacementTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/appflow";
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    RegisterAppFlowTypes(registry);
  }
  // The object's name matters, as the default path is built from it. The layer is set before the
  // component is added.
  ResourceViewPlacement& Placement(const char* name, int layer = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    return o.AddComponent<ResourceViewPlacement>();
  }
};

TEST_F(ResourceViewPlacementTest, TheDefaultPathIsPanelsSlashTheObjectName) {
  ResourceViewPlacement& byName = Placement("Options");
  EXPECT_EQ(byName.resourcePath(), "Panels/Options");
  auto* view = dynamic_cast<EmptyView*>(byName.view());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Object().Parent(), &byName.Object());
  EXPECT_EQ(byName.view(), view);   // made once

  ResourceViewPlacement& set = Placement("Anything", 6);
  // The path and the layer option have to be set before the first view() call, since that call
  // makes the view and later ones return the same one.
  set.SetResourcePath("Custom/Shop");
  set.SetApplyPlacementLayerToView(true);
  auto* shop = dynamic_cast<EmptyView*>(set.view());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Object().Layer(), 6);
  // Inner is a descendant of the view, so the placement's layer 6 is passed down the whole tree
  // and not only to its root.
  EXPECT_EQ(shop->Object().FindChild("Inner")->Layer(), 6);   // inactive descendants too
}

TEST_F(ResourceViewPlacementTest, MissingAndViewlessResourcesWarnAndLeaveNoCopy) {
  engine::test::LogCapture logs;
  ResourceViewPlacement& missing = Placement("Nowhere");
  EXPECT_EQ(missing.view(), nullptr);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning,
                                 "] Nowhere no (SceneObject) view resource at path 'Panels/Nowhere'"));

  ResourceViewPlacement& bare = Placement("Bare");
  EXPECT_EQ(bare.view(), nullptr);   // the first read also loads the template's prototype
  // Counted after the first read, because the prototype loaded there stays in the engine and would
  // otherwise look like a leaked copy.
  const std::size_t before = m_engine.ObjectCount();
  for (int read = 0; read < 2; ++read) EXPECT_EQ(bare.view(), nullptr);   // each read tries again
  EXPECT_EQ(m_engine.ObjectCount(), before);                             // and leaves no orphan copy
  // The missing path gives one placement warning and one from the engine. The three reads of Bare,
  // one above and two in the loop, give one each, so the total is 5.
  EXPECT_EQ(logs.Texts(engine::LogLevel::Warning).size(), 1u + 3u + 1u);  // the engine's own miss line included
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning,
                                 "] Bare no View attached to loaded resource at path 'Panels/Bare'"));
}

TEST_F(ResourceViewPlacementTest, DeleteDestroysTheViewAndADestroyedPlacementOnlyForgetsIt) {
  ResourceViewPlacement& placement = Placement("Options");
  auto* first = dynamic_cast<EmptyView*>(placement.view());
  ASSERT_NE(first, nullptr);
  engine::Ref<SceneObject> firstObject(first->Object());
  // Destroys the view and also clears the cached one, so the next view() loads a second view.
  placement.Delete();
  Step();
  EXPECT_FALSE(firstObject.IsAlive());

  auto* second = dynamic_cast<EmptyView*>(placement.view());
  ASSERT_NE(second, nullptr);
  second->Object().GetTransform().SetParent(nullptr);   // keep it out of the placement's tree
  engine::Ref<SceneObject> secondObject(second->Object());
  // Destroys just the component. The view was made by the placement but is not destroyed along
  // with it, unlike after Delete.
  engine::DestroyNow(&placement);
  EXPECT_TRUE(secondObject.IsAlive());
}

}  // namespace
}  // namespace game
