// Level-object placement: the life cycle of pooled and non-pooled objects over room switches and
// reloads in both room modes, the instance's name and pose, the parameters handed over, edit-time
// previews, and placements without a usable template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/pool/template_pool.h"
#include "core/doodads/doodad.h"
#include "core/doodads/doodad_parameters.h"
#include "core/register_core_types.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resource_cache.h"
#include "objects/placement/doodad_placement.h"
#include "objects/placement/doodad_placement_manager.h"
#include "objects/placement/static_doodad.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/push_block.h"
#include "objects/register_objects_types.h"
#include "tests/support/log_capture.h"
#include "tests/world/rooms/level_fixture.h"
#include "world/scene/auto_rotate.h"

namespace game::test {
namespace {

using engine::LogLevel;
using Entries = std::vector<std::string>;

struct LabelParameter final : DoodadParameters {
  void Fields(engine::FieldSink& f) { f.Add("label", label); }
  std::string label;
};
struct OtherParameter final : DoodadParameters {};

/// Records each initialisation ("OnInit Crate one") and keeps a flag the test sets, to tell a kept object
/// from a fresh one.
struct CountingDoodad : Doodad {
  void OnInit(const std::vector<DoodadParameters*>* parameters) override {
    Doodad::OnInit(parameters);
    ++inits;
    broken = false;
    const LabelParameter* label = GetParameter<LabelParameter>();
    if (g_levelLog != nullptr) g_levelLog->Add("OnInit " + Object().Name() + " " + (label ? label->label : "-"));
  }
  int inits = 0;
  bool broken = false;
};
struct PooledCountingDoodad final : CountingDoodad {
  bool supportsPooling() override { return true; }
};

class PlacementRig : public LevelRig {
public:
  PlacementRig() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    RegisterObjectsTypes(m_registry);
    m_registry.AddComponent<CountingDoodad>("CountingDoodad");
    m_registry.AddComponent<PooledCountingDoodad>("PooledCountingDoodad");
    m_registry.AddComponent<LabelParameter>("LabelParameter");
    m_stubPlacements = false;   // the rooms get the real manager
  }
  static engine::AssetRef<engine::TemplateAsset> Template(const char* name) {
    return engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(std::string("templates/") + name + ".json");
  }
  /// A placement of `templ` under `parent`, with a label parameter.
  static DoodadPlacement& Place(engine::SceneObject& parent, const char* name, const char* templ, const char* label,
                                engine::Vec3 at = {2, 2, 0}) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.SetActive(false);   // authored first, created when it becomes active, as from a file
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<LabelParameter>().label = label;
    DoodadPlacement& placement = o.AddComponent<DoodadPlacement>();
    if (templ != nullptr) placement.m_templateToInstantiate = Template(templ);
    o.SetActive(true);
    return placement;
  }
  /// Room1 at (0, 0) with one placement of `templ`, Room2 at (32, 0) with none.
  DoodadPlacement& BuildTwoRooms(bool preload, const char* templ) {
    LevelOptions o;
    o.preload = preload;
    engine::SceneObject& world = BuildBase(o);
    engine::SceneObject& section = AddSection(AddZone(world, "Forest", m_a), "Section1");
    PixelRoom& room1 = AddRoom(section, "Room1", {0, 0}, 32, 18);
    PixelRoom& room2 = AddRoom(section, "Room2", {32, 0}, 32, 18);
    for (PixelRoom* room : {&room1, &room2}) room->Object().AddComponent<DoodadPlacementManager>();
    engine::SceneObject& placed = engine::SceneObject::Create("Placements", &room1.Object());
    DoodadPlacement& placement = Place(placed, "Thing", templ, "one");
    room1.Object().GetComponent<DoodadPlacementManager>()->RefreshPlacementArray();
    return placement;
  }
  CountingDoodad* Instance(DoodadPlacement& p) { return dynamic_cast<CountingDoodad*>(p.doodadInstance()); }
};

// Enter, leave, re-enter and a death reload in each mode, for both kinds of object.
TEST(DoodadPlacementTest, LifeCycleOverRoomsAndReloads) {
  struct Case {
    const char* name;
    bool preload, pooled;
    Entries enter;        // log of the entering frame: initialisation before or after the room event
    bool keptAfterLeave;  // the same instance is there, inactive with the room or in the pool
    int initsReenter;     // of the instance then active
    bool freshReenter;
    int initsReload;
    bool freshReload;
  };
  const Case cases[] = {
      {"preload, not pooled", true, false, {"Room Room1", "OnInit Crate one"}, true, 1, false, 1, false},
      {"preload, pooled", true, true, {"OnInit Coin one", "Room Room1"}, true, 2, true, 3, true},
      {"instantiate, not pooled", false, false, {"Room Room1", "OnInit Crate one"}, false, 1, true, 1, true},
      {"instantiate, pooled", false, true, {"OnInit Coin one", "Room Room1"}, true, 2, true, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    PlacementRig r;
    // In instantiate mode the live room is a copy: find its placement afresh at each step.
    DoodadPlacement& authored = r.BuildTwoRooms(c.preload, c.pooled ? "Coin" : "Crate");
    EXPECT_EQ(authored.doodadInstance(), nullptr) << "nothing is made before the room's first activation";
    const auto live = [&r]() -> DoodadPlacement* {
      PixelRoom* room = r.m_world->activeRoom();
      return room != nullptr ? room->Object().GetComponentInChildren<DoodadPlacement>() : nullptr;
    };
    r.StartLevel();
    r.Step();
    EXPECT_EQ(r.m_log.Take(), c.enter);
    ASSERT_NE(live(), nullptr);
    CountingDoodad* first = r.Instance(*live());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1);
    first->broken = true;   // what play does to it
    const engine::Ref<CountingDoodad> firstRef(first);

    r.MoveHero({40, 2, 0});
    r.Step(2);
    EXPECT_EQ(r.ActiveName(), "Room2");
    EXPECT_EQ(firstRef.Get() != nullptr, c.keptAfterLeave);
    if (c.pooled) { EXPECT_TRUE(TemplatePool::IsInPool(first)); }
    if (firstRef.Get() != nullptr) { EXPECT_FALSE(first->Object().IsActiveInHierarchy()); }

    r.MoveHero({3, 2, 0});
    r.Step(2);
    ASSERT_NE(live(), nullptr);
    CountingDoodad* again = r.Instance(*live());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Object().IsActiveInHierarchy());
    EXPECT_EQ(again->inits, c.initsReenter);
    EXPECT_EQ(!again->broken, c.freshReenter);
    again->broken = true;

    r.m_log.Clear();
    r.m_universe->ReloadCurrentRoom();
    r.Step(2);
    ASSERT_NE(live(), nullptr);
    CountingDoodad* reloaded = r.Instance(*live());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->inits, c.initsReload);
    EXPECT_EQ(!reloaded->broken, c.freshReload);
    int roomEvents = 0;
    for (const std::string& e : r.m_log.Take()) roomEvents += e == "Room Room1";
    EXPECT_EQ(roomEvents, 1);
  }
}

// A pooled push block comes back from the pool at each entry of its preloaded room, and it may be another
// instance than the one that left (here the one that left is taken by another placement meanwhile): the
// room's platforms must be the live block's each time, or the hero standing on it is never carried.
TEST(DoodadPlacementTest, APooledPushBlockIsAmongItsRoomsPlatformsAtEveryEntry) {
  engine::test::LogCapture quiet;
  PlacementRig r;
  RegisterCoreTypes(r.m_registry);
  r.m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
  r.BuildTwoRooms(true, "objects/push_block");
  r.StartLevel();
  r.Step();
  const auto livePlatform = [&r]() -> MovingPlatform* {
    PixelRoom* room = r.m_world->activeRoom();
    PushBlock* block = room != nullptr ? room->Object().GetComponentInChildren<PushBlock>() : nullptr;
    return block != nullptr ? block->Object().GetComponent<MovingPlatform>() : nullptr;
  };
  const auto listed = [&r](const MovingPlatform* platform) {
    int count = 0;
    for (const engine::Ref<IMovingPlatform>& p : r.m_world->activeRoom()->movingPlatforms())
      count += p.Get() == platform;
    return count;
  };
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(testing::Message() << "entry " << entry);
    ASSERT_EQ(r.ActiveName(), "Room1");
    MovingPlatform* platform = livePlatform();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(listed(platform), 1);
    for (const engine::Ref<IMovingPlatform>& p : r.m_world->activeRoom()->movingPlatforms())
      EXPECT_NE(p.Get(), nullptr) << "no platform of a block gone back to the pool";
    r.MoveHero({40, 2, 0});
    r.Step(2);
    EXPECT_EQ(r.ActiveName(), "Room2");
    const auto asset = PlacementRig::Template("objects/push_block");
    ASSERT_TRUE(asset);
    EXPECT_NE(TemplatePool::Get(asset->Root()->GetComponent<PushBlock>(), {40, 5, 0}), nullptr)
        << "the block that left is taken for use elsewhere";
    r.MoveHero({3, 2, 0});
    r.Step(2);
  }
}

TEST(DoodadPlacementTest, TheInstanceIsNamedAsItsTemplateUnderThePlacementOnThePlane) {
  engine::test::LogCapture quiet;
  PlacementRig r;
  engine::SceneObject& room = engine::SceneObject::Create("Room");
  DoodadPlacement& p = PlacementRig::Place(room, "Crate placement", "Crate", "one", {4, 5, 2});
  CountingDoodad* instance = r.Instance(p);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Object().Name(), "Crate");
  EXPECT_EQ(instance->Object().Parent(), &p.Object());
  EXPECT_EQ(p.GetTransform().Position(), (engine::Vec3{4, 5, 0}));
  EXPECT_EQ(instance->GetTransform().Position(), (engine::Vec3{4, 5, 0}));
  EXPECT_EQ(instance->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(instance->inits, 0);   // configured at the placement's first frame
  r.Step();
  EXPECT_EQ(instance->inits, 1);
}

// Only the placement's own parameters go over, the first of each class winning; a pooled object shared
// by two placements carries only the last one's.
TEST(DoodadPlacementTest, ParametersComeFromThePlacementsOwnObject) {
  engine::test::LogCapture quiet;
  PlacementRig r;
  engine::SceneObject& room = engine::SceneObject::Create("Room");
  engine::SceneObject& o = engine::SceneObject::Create("Placement", &room);
  o.SetActive(false);
  o.AddComponent<LabelParameter>().label = "first";
  o.AddComponent<LabelParameter>().label = "second";
  engine::SceneObject::Create("Child", &o).AddComponent<OtherParameter>();
  o.AddComponent<DoodadPlacement>().m_templateToInstantiate = PlacementRig::Template("Crate");
  o.SetActive(true);
  r.Step();
  DoodadPlacement& p = *o.GetComponent<DoodadPlacement>();
  CountingDoodad* instance = r.Instance(p);
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(instance->GetParameter<LabelParameter>(), nullptr);
  EXPECT_EQ(instance->GetParameter<LabelParameter>()->label, "first");
  EXPECT_EQ(instance->GetParameter<OtherParameter>(), nullptr);

  DoodadPlacement& a = PlacementRig::Place(room, "A", "Coin", "a");
  DoodadPlacement& b = PlacementRig::Place(room, "B", "Coin", "b");
  a.Init();
  CountingDoodad* coin = r.Instance(a);
  ASSERT_NE(coin, nullptr);
  a.Exit();
  b.Init();
  EXPECT_EQ(r.Instance(b), coin);   // the pool hands the same object out again
  EXPECT_EQ(coin->GetParameter<LabelParameter>()->label, "b");
  EXPECT_EQ(coin->Object().Parent(), &b.Object());
  EXPECT_EQ(coin->Object().Name(), "Coin");
}

TEST(DoodadPlacementTest, EditTimePreviewsAreRemovedAtCreation) {
  engine::test::LogCapture quiet;
  PlacementRig r;
  engine::SceneObject& o = engine::SceneObject::Create("Placement");
  o.SetActive(false);
  engine::SceneObject& preview1 = engine::SceneObject::Create("Preview1", &o);
  preview1.AddComponent<StaticDoodad>();
  engine::SceneObject& preview2 = engine::SceneObject::Create("Preview2", &preview1);
  preview2.AddComponent<StaticDoodad>();
  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", &o);
  hidden.SetActive(false);
  hidden.AddComponent<StaticDoodad>();
  engine::SceneObject::Create("Plain", &o);
  o.AddComponent<DoodadPlacement>().m_templateToInstantiate = PlacementRig::Template("Crate");
  o.SetActive(true);
  std::vector<std::string> children;
  for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i) children.push_back(o.GetTransform().Child(i).Object().Name());
  EXPECT_EQ(children, (Entries{"Hidden", "Plain", "Crate"}));   // inactive ones are kept, as is the instance
}

TEST(DoodadPlacementTest, APlacementWithoutAUsableTemplateShowsASpinningMarker) {
  struct Case { const char* name; const char* templ; bool error; };
  for (const Case c : {Case{"none", nullptr, false}, Case{"a template without a level object", "Rock", true}}) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    PlacementRig r;
    engine::SceneObject& room = engine::SceneObject::Create("Room");
    DoodadPlacement& p = PlacementRig::Place(room, "Lost", c.templ, "one");
    EXPECT_EQ(p.doodadInstance(), nullptr);
    ASSERT_TRUE(engine::Application::isDevelopmentBuild());
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] DoodadPlacement Lost has no doodad template to place!"));
    EXPECT_EQ(log.HasContainingAll(LogLevel::Error, {"DoodadPlacement Lost", "templates/Rock.json"}), c.error);
    ASSERT_EQ(p.GetTransform().ChildCount(), 1u);
    engine::SceneObject& marker = p.GetTransform().Child(0).Object();
    const AutoRotate* spin = marker.GetComponent<AutoRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->speed, 90.0f);
    EXPECT_EQ(spin->axis, (engine::Vec3{0, 0, 1}));
    EXPECT_TRUE(spin->useRealTime);
    p.Init();
    p.Exit();
    r.Step();
    EXPECT_EQ(p.doodadInstance(), nullptr);
  }
}

TEST(DoodadPlacementManagerTest, TheListIsEveryPlacementBelowInTreeOrder) {
  engine::test::LogCapture quiet;
  PlacementRig r;
  engine::SceneObject& room = engine::SceneObject::Create("Room");
  DoodadPlacementManager& manager = room.AddComponent<DoodadPlacementManager>();
  DoodadPlacement& a = PlacementRig::Place(room, "A", "Coin", "a");
  engine::SceneObject& group = engine::SceneObject::Create("Group", &room);
  group.SetActive(false);
  DoodadPlacement& b = PlacementRig::Place(group, "B", "Coin", "b");
  manager.RefreshPlacementArray();
  ASSERT_EQ(manager.m_childPlacements.size(), 2u);
  EXPECT_EQ(manager.m_childPlacements[0].Get(), &a);
  EXPECT_EQ(manager.m_childPlacements[1].Get(), &b);
  r.m_log.Clear();
  manager.Init();
  EXPECT_EQ(r.m_log.Take(), (Entries{"OnInit Coin a", "OnInit Coin b"}));
}

}  // namespace
}  // namespace game::test
