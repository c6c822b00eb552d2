// Every item's icon as the boot scene lists it, drawn the way a menu draws it, page by page against
// golden pictures, so the kit's tiles and labels stay legible and every item keeps an icon of its own.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/items/icon_database.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/items/loader_placement.h"
#include "engine/core/app/screen.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_world.h"
#include "engine/text/register_text_types.h"
#include "engine/ui/register_ui_types.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

// The layer shared by the camera's culling mask and the cells; a cell on another layer would be
// missing from the pictures.
constexpr int UI = 5;
constexpr int WIDTH = 320, HEIGHT = 180;
// Eight icons to a page, so the 32 ids fill four pages.
constexpr int COLUMNS = 4, ROWS = 2;

// Builds the inventory object by hand and takes only its icon list from the boot scene.
class ItemIconsGoldenTest : public test::EconomyTest {
protected:
  ItemIconsGoldenTest() {
    setenv("QUIB_FONT", "builtin", 1);   // the same letters on every machine
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterTextTypes(registry);
    engine::RegisterUiTypes(registry);
    SceneObject& object = SceneObject::Create("InventoryService");
    m_icons = &object.AddComponent<IconDatabase>();
    m_inventory = &object.AddComponent<InventoryService>();
    m_inventory->m_iconDatabase = *m_icons;
    // A placement finds its icons through the service locator, so without this registration Load
    // would have nowhere to ask.
    m_locator->RegisterService<IInventoryService>(object.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
  }

  /// The icon list of the shipped boot scene's "InventoryService" object.
  void ListTheBootScenesIcons() {
    // If the scene file cannot be opened, the parser meets empty input and throws, which fails the
    // test instead of leaving the list empty.
    std::ifstream in(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/scenes/init.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const nlohmann::json& object : scene["objects"]) {
      // The empty default lets objects without a name be passed over like any other non-match.
      if (object.value("name", "") != "InventoryService") continue;
      for (const nlohmann::json& component : object["components"]) {
        if (component.value("type", "") != "IconDatabase") continue;
        // Entries are appended in scene order, which must be kept because the first entry of an id
        // wins.
        for (const nlohmann::json& entry : component["fields"]["m_iconTemplates"])
          m_icons->m_iconTemplates.push_back(
              {entry["id"].get<std::string>(), engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(entry["icon"].get<std::string>())});
      }
    }
  }

  /// Every id that shows an icon: the three tables in table order, the default, then each upgrade sold.
  std::vector<std::string> IconIds() {
    // This order decides which page and cell an icon lands in, so a new row in a table shifts all
    // the icons after it and changes the later golden pictures too.
    std::vector<std::string> ids;
    for (const ItemDatabase::Table* table :
         {&m_items->consumableDatabase(), &m_items->currencyDatabase(), &m_items->permaUpgradeDatabase()})
      for (const auto& [id, row] : *table) ids.push_back(id);
    ids.push_back(IconDatabase::DEFAULT_ICON_ID);
    for (const auto& [id, row] : m_items->permaUpgradeDatabase()) ids.push_back(id + "Sold");
    return ids;
  }

  IconDatabase* m_icons = nullptr;
  InventoryService* m_inventory = nullptr;
};

TEST_F(ItemIconsGoldenTest, EveryItemHasItsOwnLegibleIcon) {
  m_engine.GetScreen().Resize(WIDTH, HEIGHT);
  SceneObject& cameraObject = SceneObject::Create("UICamera");
  cameraObject.SetLayer(UI);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  // The orthographic size is half the visible height: 90 units up and 90 down fill the 180 pixels.
  camera.SetOrthographicSize(HEIGHT / 2.0f);   // one UI unit a pixel: the icons at their own size
  camera.SetCullingMask(1u << UI);
  camera.SetBackgroundColor({0.2f, 0.22f, 0.28f, 1});

  ListTheBootScenesIcons();
  const std::vector<std::string> ids = IconIds();
  // 13 consumables, 2 currencies and 8 upgrades make 23 rows, then come the default icon and one
  // sold icon for each upgrade.
  ASSERT_EQ(ids.size(), 23u + 1u + 8u);
  engine::test::LogCapture logs;
  for (std::size_t first = 0, page = 1; first < ids.size(); first += COLUMNS * ROWS, ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::vector<engine::Ref<SceneObject>> cells;
    for (std::size_t i = first; i < ids.size() && i < first + COLUMNS * ROWS; ++i) {
      const int k = int(i - first);
      SceneObject& cell = SceneObject::Create("Cell-" + ids[i]);
      cell.SetLayer(UI);
      // Cell centres lie at x = -120, -40, 40 and 120 and y = 45 and -45. For k = 5, the column is
      // 1 and the row is 1, which gives (-40, -45).
      cell.GetTransform().SetLocalPosition({-120.0f + 80.0f * float(k % COLUMNS), 45.0f - 90.0f * float(k / COLUMNS), 0});
      LoaderPlacement& placement = cell.AddComponent<LoaderPlacement>();
      placement.Load(std::string_view(ids[i]));
      ASSERT_NE(placement.loaded(), nullptr) << ids[i];
      // An id without an icon falls back to the default one, whose root has another name, so a gap
      // in the list fails here and not only in the picture.
      EXPECT_EQ(placement.loaded()->Name(), ids[i] + "(Clone)") << "an icon of its own";
      cells.emplace_back(cell);
    }
    // The new cells get their frames before the render list is read.
    Step(2);
    engine::HeadlessBackend backend;
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(backend.Render(engine::RenderWorld::Current().List(), WIDTH, HEIGHT, pixels));
    engine::test::ExpectMatchesGoldenPicture(
        pixels, WIDTH, HEIGHT,
        engine::test::GoldenPicturePath(QUIB_TEST_FIXTURES, "icons_" + std::to_string(page) + ".png"));
    // Every page uses the same positions, so the old cells have to be gone, with a step to finish
    // their removal, before the next page is drawn.
    for (const engine::Ref<SceneObject>& cell : cells) engine::Destroy(cell.Get());
    Step();
  }
  // Checked once over all pages, so a warning from loading, stepping or drawing any icon counts.
  EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
