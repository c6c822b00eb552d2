// The simple placers: a template placed once beside the placer, a template placed on a level-logic id at
// most once, and the grid aid that leaves in play.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_manager.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/placement/on_event_trigger_template_placement.h"
#include "objects/placement/snap_to_grid.h"
#include "objects/placement/static_doodad.h"
#include "objects/placement/template_placement.h"
#include "objects/register_objects_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

// Points content loading at the test fixtures and fills a registry of its own, which is made
// current only once the object types are in it.
class PlacersTest : public engine::test::EngineTest {
protected:
  PlacersTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    RegisterObjectsTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  // The current pointer is cleared here because m_registry dies right after this body runs; left
  // set, it would dangle while the base fixture is torn down.
  ~PlacersTest() override { engine::TypeRegistry::SetCurrent(nullptr); }
  static engine::AssetRef<engine::TemplateAsset> Template(const char* name) {
    return engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(std::string("templates/") + name + ".json");
  }
  int Count(const char* name) {
    int n = 0;
    m_engine.Scenes().ForEachActiveObject([&](engine::SceneObject& o) {
      n += o.Name() == name;
      return false;
    });
    return n;
  }
  engine::TypeRegistry m_registry;
};

TEST_F(PlacersTest, ATemplatePlacementPlacesASiblingOnceAndGoes) {
  engine::test::LogCapture log;
  engine::SceneObject& room = engine::SceneObject::Create("Room");
  engine::SceneObject& placer = engine::SceneObject::Create("Placer", &room);
  // Kept inactive until the transform and the template are set, so that the component starts with
  // its fields filled in rather than as an empty placer.
  placer.SetActive(false);
  placer.GetTransform().SetLocalPosition({3, 4, 0});
  placer.GetTransform().SetLocalScale({2, 2, 2});
  placer.AddComponent<TemplatePlacement>().m_templateToInstantiate = Template("Rock");
  engine::SceneObject& empty = engine::SceneObject::Create("Empty", &room);
  empty.SetActive(false);
  empty.AddComponent<TemplatePlacement>();
  placer.SetActive(true);
  empty.SetActive(true);
  Step();
  // Room began with two children, Placer and Empty. A count of exactly one therefore proves that
  // both placers have gone and that a single rock was placed, which also makes Child(0) the rock.
  ASSERT_EQ(room.GetTransform().ChildCount(), 1u);
  engine::SceneObject& rock = room.GetTransform().Child(0).Object();
  EXPECT_EQ(rock.GetTransform().Position(), (engine::Vec3{3, 4, 0}));
  EXPECT_EQ(rock.GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"} TemplatePlacement Empty has no template and destroys itself."}));
}

TEST_F(PlacersTest, AnIdPlacementPlacesOnceOnItsExactIdAndGoesFiveSecondsLater) {
  engine::test::LogCapture quiet;
  engine::SceneObject& room = engine::SceneObject::Create("Room");
  engine::SceneObject& placer = engine::SceneObject::Create("OnEvent", &room);
  placer.SetActive(false);
  OnEventTriggerTemplatePlacement& trigger = placer.AddComponent<OnEventTriggerTemplatePlacement>();
  trigger.m_placeOnThisEventId = "bridge";
  trigger.m_templateToPlace = Template("Rock");
  placer.SetActive(true);
  // The plain reference would dangle once the placer is destroyed; this one reads as null then, so
  // the test can ask whether it has gone.
  const engine::Ref<engine::SceneObject> placerRef(placer);
  Step();
  // None of these equals "bridge": one differs in case, one merely starts with it and one is
  // empty. Matching by prefix or without regard to case would place a rock here.
  for (const char* id : {"Bridge", "bridge2", ""}) EventBus::instance().Raise(IdEvent(id));
  EXPECT_EQ(Count("Rock(Clone)") + Count("Rock"), 0);
  EventBus::instance().Raise(IdEvent("bridge"));
  EventBus::instance().Raise(IdEvent("bridge"));
  EXPECT_EQ(Count("Rock(Clone)") + Count("Rock"), 1);
  // At 60 frames a second five seconds are 300 frames. This stops at 290, with the placer still
  // there, and the next 20 frames reach 310, past the limit.
  Step(60 * 5 - 10);
  EXPECT_NE(placerRef.Get(), nullptr);
  Step(20);
  EXPECT_EQ(placerRef.Get(), nullptr);
  EXPECT_EQ(room.GetTransform().ChildCount(), 1u);   // what it placed stays
}

TEST_F(PlacersTest, TheGridAidRemovesItselfInPlay) {
  engine::SceneObject& o = engine::SceneObject::Create("Block");
  o.AddComponent<SnapToGrid>();
  o.AddComponent<InvisibleWall>();
  Step(2);
  // The aid removes just its own component: the wall beside it on the same object must survive.
  EXPECT_EQ(o.GetComponent<SnapToGrid>(), nullptr);
  EXPECT_NE(o.GetComponent<InvisibleWall>(), nullptr);
}

}  // namespace
}  // namespace game
