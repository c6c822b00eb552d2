// Item icons as the menus, the tally and the pickups reach them: the inventory's icon list hands out a
// loader per id (the first entry of an id winning, the "noId" icon for the rest), and a placement shows
// one icon at a time as its own child and takes it away with it.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/item_ids.h"
#include "economy/items/consumable.h"
#include "economy/items/icon_database.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/items/loader_placement.h"
#include "engine/core/app/application.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/text/register_text_types.h"
#include "engine/ui/register_ui_types.h"
#include "engine/render/register_render_types.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

/// The boot scene's inventory object: the service and its icon list, over the shipped icon templates.
class ItemIconsTest : public test::EconomyTest {
protected:
  ItemIconsTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterTextTypes(registry);
    engine::RegisterUiTypes(registry);
    SceneObject& object = SceneObject::Create("InventoryService");
    m_icons = &object.AddComponent<IconDatabase>();
    m_inventory = &object.AddComponent<InventoryService>();
    m_inventory->m_iconDatabase = *m_icons;
    m_locator->RegisterService<IInventoryService>(object.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
  }
  /// The icon list: (item id, shipped icon file name) in list order.
  void List(const std::vector<std::pair<std::string, std::string>>& entries) {
    for (const auto& [id, file] : entries)
      m_icons->m_iconTemplates.push_back(
          {id, engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/icons/" + file + ".json")});
  }
  LoaderPlacement& Placement(const std::string& name, int layer = 5) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    return o.AddComponent<LoaderPlacement>();
  }
  /// The template the shown icon was copied from, by its root's name ("coin" for "coin(Clone)").
  static std::string Shown(const LoaderPlacement& placement) {
    if (placement.loaded() == nullptr) return "(nothing)";
    const std::string& name = placement.loaded()->Name();
    return name.substr(0, name.rfind("(Clone)"));
  }
  static std::string Warnings(const engine::test::LogCapture& logs) {
    std::string text;
    for (const engine::LogEntry& e : logs.Entries())
      if (e.level == LogLevel::Warning) text += e.text + "\n";
    return text;
  }

  IconDatabase* m_icons = nullptr;
  InventoryService* m_inventory = nullptr;
};

TEST_F(ItemIconsTest, AnIdShowsItsFirstIconAndEveryOtherIdTheDefault) {
  List({{"coin", "coin"}, {"coin", "healthPotion"}, {"Midas", "Midas"}, {"noId", "noId"}});
  const bool development = engine::Application::isDevelopmentBuild();
  const struct {
    const char* id;
    const char* shown;
    std::string warning;   // the one warning, or empty
  } cases[] = {
      {"coin", "coin", ""},                                   // the later "coin" entry is never used
      {"Midas", "Midas", ""},
      {"", "noId", "Could not find any item data for \n"},   // no table row has the empty id
      {"Nonsense", "noId", "Could not find any item data for Nonsense\n"},
      {"SomeNoEquippedThing", "noId", ""},                   // an empty slot's placeholder, quietly
      {"Bat", "noId", development ? "Found no icon for item id Bat\n" : ""},   // an item without an icon
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    LoaderPlacement& placement = Placement(std::string("Cell-") + c.id);
    engine::test::LogCapture logs;
    placement.Load(std::string_view(c.id));
    EXPECT_EQ(Shown(placement), c.shown);
    const std::string warnings = Warnings(logs);
    if (c.warning.empty()) {
      EXPECT_EQ(warnings, "");
    } else {
      EXPECT_EQ(logs.Count(LogLevel::Warning), 1) << warnings;
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    }
  }
}

TEST_F(ItemIconsTest, WithoutADefaultIconOneErrorAndPlacementsKeepWhatTheyShow) {
  List({{"coin", "coin"}});
  LoaderPlacement& placement = Placement("Cell");
  placement.Load(std::string_view(ItemIds::COIN));
  ASSERT_EQ(Shown(placement), "coin");
  engine::test::LogCapture logs;
  placement.Load(std::string_view("Nonsense"));
  placement.Load(std::string_view("AlsoNonsense"));
  EXPECT_EQ(Shown(placement), "coin");
  EXPECT_EQ(m_inventory->GetIcon("Nonsense"), nullptr);
  ASSERT_EQ(logs.Count(LogLevel::Error), 1) << "said once, at the first id without an icon";
  for (const engine::LogEntry& e : logs.Entries()) {
    if (e.level != LogLevel::Error) continue;
    EXPECT_NE(e.text.find("'InventoryService'"), std::string::npos) << e.text;
    EXPECT_NE(e.text.find("\"noId\""), std::string::npos) << e.text;
  }
  EXPECT_NE(Warnings(logs).find("Could not find icon Nonsense in the IconDatabase."), std::string::npos);
}

TEST_F(ItemIconsTest, APlacementShowsOneIconAtATimeAsItsChildAndTakesItAlong) {
  List({{"coin", "coin"}, {"Midas", "Midas"}, {"heartPiece", "heartPiece"}, {"noId", "noId"}});
  SceneObject& pickup = SceneObject::Create("Pickup");
  pickup.SetLayer(9);
  pickup.GetTransform().SetLocalScale({0.015625f, 0.015625f, 1.0f});
  // An item pickup: the placement is added on first use, and the item hands over its own icon.
  LoaderPlacement& placement = LoaderPlacement::Load(pickup, Consumable(*m_items->GetItemData("coin")).icon());
  EXPECT_EQ(pickup.GetComponent<LoaderPlacement>(), &placement);
  EXPECT_EQ(Shown(placement), "coin");
  const engine::Ref<SceneObject> first(placement.loaded());

  placement.Load(std::string_view("Midas"));
  Step();
  EXPECT_FALSE(first.IsAlive()) << "the earlier icon is gone";
  SceneObject* shown = placement.loaded();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Shown(placement), "Midas");
  EXPECT_EQ(shown->GetTransform().Parent(), &pickup.GetTransform());
  EXPECT_EQ(shown->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(shown->GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
  for (const engine::Transform* t : {&shown->GetTransform(), shown->GetTransform().Find("Label")}) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Object().Layer(), 9) << t->Object().Name() << ": drawn by whatever sees the placement";
  }

  const engine::Ref<SceneObject> second(shown);
  engine::Destroy(&pickup);
  Step();
  EXPECT_FALSE(second.IsAlive());
}

TEST_F(ItemIconsTest, APlacementLoadsItsIdAtItsFirstFrameAndClearsWithoutALocator) {
  List({{"heartPiece", "heartPiece"}, {"noId", "noId"}});
  LoaderPlacement& placement = Placement("Cell");
  placement.m_autoload = true;
  placement.m_autoloadId = "heartPiece";
  EXPECT_EQ(Shown(placement), "(nothing)");
  Step();
  EXPECT_EQ(Shown(placement), "heartPiece");

  const engine::Ref<SceneObject> shown(placement.loaded());
  engine::DestroyNow(&m_locator->Object());
  engine::test::LogCapture logs;
  placement.Load(std::string_view("coin"));
  Step();
  EXPECT_EQ(Shown(placement), "(nothing)");
  EXPECT_FALSE(shown.IsAlive());
  EXPECT_NE(Warnings(logs).find("Cannot find ServiceLocator to get icon for id coin"), std::string::npos);
}

}  // namespace
}  // namespace game
