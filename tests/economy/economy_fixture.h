#pragma once

// The economy's services as the boot scene makes them: a locator, the item database over the shipped item
// tables and the save service, with the game's localisation table and a data directory of the test's own,
// made fresh and removed afterwards, so every test starts without slot files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "economy/items/item_database.h"
#include "economy/items/item_database_registration.h"
#include "economy/save/save_service.h"
#include "economy/save/save_service_registration.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"

#include <unistd.h>

namespace game::test {

class EconomyTest : public engine::test::EngineTest {
protected:
  EconomyTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    std::string pattern = (std::filesystem::temp_directory_path() / "quib-economy-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_dataDir = pattern;
    const char* previous = std::getenv("QUIB_DATA_DIR");
    m_previousDataDir = previous != nullptr ? previous : "";
    setenv("QUIB_DATA_DIR", m_dataDir.c_str(), 1);

    const Services services = MakeServices();
    m_locator = services.locator;
    m_items = services.items;
    m_save = services.save;
  }

  struct Services {
    ServiceLocator* locator;
    ItemDatabase* items;
    SaveService* save;
  };

  /// The locator, the item database and the save service in the current engine.
  static Services MakeServices() {
    ServiceLocator& locator = engine::SceneObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    engine::SceneObject& object = engine::SceneObject::Create("ItemDatabase");
    ItemDatabase& items = object.AddComponent<ItemDatabase>();
    items.m_consumableJson = Shipped("resources/Items/consumables.json");
    items.m_currencyJson = Shipped("resources/Items/currencies.json");
    items.m_permaUpgradesJson = Shipped("resources/Items/upgrades.json");
    locator.RegisterService<ItemDatabase>(object.AddComponent<ItemDatabaseRegistration>());
    return {&locator, &items, MakeSaveService(locator, "SaveService")};
  }

  ~EconomyTest() override {
    std::error_code ignored;
    std::filesystem::permissions(m_dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_dataDir, ignored);
    setenv("QUIB_DATA_DIR", m_previousDataDir.c_str(), 1);
  }

  static engine::AssetRef<engine::TextAsset> Shipped(const char* path) {
    return engine::ResourceCache::Current()->LoadFile<engine::TextAsset>(path);
  }

  /// A save service on an object of its own, registered under ISaveService (replacing an earlier one).
  static SaveService* MakeSaveService(ServiceLocator& locator, const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    SaveService* save = &object.AddComponent<SaveService>();
    locator.RegisterService<ISaveService>(object.AddComponent<SaveServiceRegistration>());
    return save;
  }

  std::filesystem::path SlotFile(int slot) const { return m_dataDir / ("save" + std::to_string(slot) + ".txt"); }

  std::string ReadSlot(int slot) const {
    std::ifstream in(SlotFile(slot), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void WriteSlot(int slot, const std::string& text) const {
    std::ofstream(SlotFile(slot), std::ios::binary) << text;
  }

  std::filesystem::path m_dataDir;
  std::string m_previousDataDir;
  ServiceLocator* m_locator = nullptr;
  ItemDatabase* m_items = nullptr;
  SaveService* m_save = nullptr;
};

}  // namespace game::test
