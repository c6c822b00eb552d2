#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "economy/loot/loot_table_database.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/services/service_ref.h"
#include "world/contracts/i_loot_manager.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

class PixelFactory;
class RoomChangeEvent;
class TemplatePoolable;
struct CharacterSheet;

/// The gameplay scene's one source of dropped loot: enemies, chests and bushes name a loot table, the
/// manager rolls it, spawns an item pickup for every item rolled and hands the coins to the coin factory
/// on its own object. The gameplay manager places it and calls Init; callers reach it through
/// ILootManager::instance().
class LootManager final : public engine::Component, public ILootManager {
public:
  static constexpr std::string_view NO_LOOT_ID = LootTableDatabase::NO_LOOT;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnDestroy() override;

  /// The registered manager, or null.
  static LootManager* instance();

  /// Registers this manager unless another is registered (that is logged and changes nothing).
  void Init() override;
  void GenerateLoot(const std::string& lootTableId, engine::Vec2 worldPosition) override;
  /// The same with the sheet's table; a sheet without one drops nothing.
  void GenerateLoot(const CharacterSheet& characterSheet, engine::Vec2 corpseWorldLocation);
  /// Pays `quantity` coins out at the position through the coin factory.
  void GeneratePixels(int quantity, engine::Vec2 worldPosition);
  /// Spawns one item pickup of `lootId`.
  void ProcessLoot(const std::string& lootId, engine::Vec2 worldPosition);
  void HandleRoomChange(const RoomChangeEvent& e);

  /// True while the Midas upgrade is owned: every rolled coin counts twice.
  bool doubleCoinStatus() const;

  /// The tables every manager of this engine rolls: read once, by the first manager that initialises.
  static LootTableDatabase* lootTables();
  /// Forgets the tables, so the next manager reads its own asset (tests of another data set).
  static void ResetLootTables();

  PixelFactory* pixelFactory() const { return m_pixelFactory.Get(); }
  const std::vector<engine::Ref<TemplatePoolable>>& activeCollectableLoots() const { return m_activeCollectableLoots; }

  engine::AssetRef<engine::TextAsset> m_lootJson;
  engine::AssetRef<engine::TemplateAsset> m_collectableLootTemplate;

private:
  engine::Ref<PixelFactory> m_pixelFactory;
  ServiceRef<IInventoryService> m_inventory;
  std::vector<engine::Ref<TemplatePoolable>> m_activeCollectableLoots;
  std::vector<std::string> m_lootIdsGenerated;
  bool m_listening = false;
};

}  // namespace game
