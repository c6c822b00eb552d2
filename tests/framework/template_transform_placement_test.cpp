#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/template_transform_placement.h"
#include "framework/startup/register_app_flow_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

/// A marker object without components (with one child), and a scaled host whose placement copies it.
const char* SCENE = R"({"objects": [
  {"id": 1, "name": "Marker", "transform": {"position": [4, 5, 6], "rotation": [0, 0, 45], "scale": [2, 3, 1]},
   "children": [{"id": 2, "name": "Tip", "transform": {"position": [0, 1, 0]}}]},
  {"id": 3, "name": "Host", "transform": {"scale": [0.5, 0.5, 0.5]},
   "components": [{"type": "TemplateTransformPlacement", "fields": {"m_template": {"ref": 1}, "m_createObjectOnStart": CREATE}}]}
]})";

class TemplateTransformPlacementTest : public engine::test::EngineTest {
protected:
  TemplateTransformPlacementTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    RegisterAppFlowTypes(registry);
  }

  /// Reads SCENE with m_createObjectOnStart set to `create` and wakes it; the host's placement.
  TemplateTransformPlacement& Read(bool create) {
    std::string text = SCENE;
    text.replace(text.find("CREATE"), 6, create ? "true" : "false");
    engine::Scene& scene = m_engine.Scenes().NewScene("placements" + std::to_string(m_reads++), -1);
    engine::FieldReadContext ctx("data/scenes/placements.json", &m_engine.Service<engine::TypeRegistry>());
    engine::SceneFileReader reader(m_engine, ctx, &scene);
    const std::vector<SceneObject*> roots = reader.ReadRoots(nlohmann::json::parse(text)["objects"], "objects");
    m_engine.WakeTrees(roots);
    m_marker = roots.at(0);
    m_host = roots.at(1);
    return *m_host->GetComponent<TemplateTransformPlacement>();
  }

  int m_reads = 0;
  SceneObject* m_marker = nullptr;
  SceneObject* m_host = nullptr;
};

TEST_F(TemplateTransformPlacementTest, ACopyOfTheTemplateObjectSitsUnderThePlacementAtTheOrigin) {
  engine::test::LogCapture logs;
  TemplateTransformPlacement& placement = Read(false);
  Step();
  EXPECT_FALSE(placement.objectExists());   // only when asked

  engine::Transform* copy = placement.ManagedObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(&copy->Object(), m_marker);
  EXPECT_EQ(copy->Object().Parent(), m_host);
  EXPECT_EQ(copy->LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(copy->LocalScale(), (Vec3{2, 3, 1}));   // the template's, not the host's
  EXPECT_FLOAT_EQ(copy->LocalRotation().w, 1.0f);
  ASSERT_EQ(copy->ChildCount(), 1u);   // the whole tree is copied
  EXPECT_EQ(copy->Child(0).Object().Name(), "Tip");
  EXPECT_EQ(placement.ManagedObject(), copy);   // made once
  EXPECT_EQ(m_marker->GetTransform().LocalPosition(), (Vec3{4, 5, 6}));   // the template stays where it is

  // Deleting destroys the copy; the next read makes a fresh one.
  engine::Ref<SceneObject> first(copy->Object());
  placement.Delete();
  EXPECT_FALSE(placement.objectExists());
  Step();
  EXPECT_FALSE(first.IsAlive());
  engine::Transform* second = placement.ManagedObject();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(&second->Object(), first.Peek());
  EXPECT_EQ(logs.Count(engine::LogLevel::Error) + logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(TemplateTransformPlacementTest, TheFirstFrameMakesTheCopyWhenAskedTo) {
  TemplateTransformPlacement& placement = Read(true);
  EXPECT_FALSE(placement.objectExists());
  Step();
  ASSERT_TRUE(placement.objectExists());
  EXPECT_EQ(m_host->GetTransform().ChildCount(), 1u);
  placement.ManagedObject();
  EXPECT_EQ(m_host->GetTransform().ChildCount(), 1u);   // no second copy
}

// With no template to copy the placement says so, naming its object, and places nothing.
TEST_F(TemplateTransformPlacementTest, WithoutALiveTemplateItLogsAndPlacesNothing) {
  struct Case {
    const char* name;
    bool destroyTemplate;   // false: the template was never set
  };
  for (const Case c : {Case{"never set", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    TemplateTransformPlacement& placement = Read(false);
    if (c.destroyTemplate) {
      engine::Destroy(m_marker);
    } else {
      placement.SetTemplate(nullptr);
    }
    Step();
    engine::test::LogCapture logs;
    EXPECT_EQ(placement.ManagedObject(), nullptr);
    EXPECT_FALSE(placement.objectExists());
    EXPECT_EQ(m_host->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "Host"));
    placement.Delete();   // nothing to delete
  }
}

}  // namespace
}  // namespace game
