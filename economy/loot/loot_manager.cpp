/*
 * Turns a loot table id into coins and item pickups in the level. Init must run first: it
 * registers the manager, finds the coin factory and inventory, and loads the tables, which live in
 * an engine-wide slot rather than in the manager. GenerateLoot then rolls a table, sends each item
 * through ProcessLoot and the coin total through GeneratePixels. Spawned pickups are remembered
 * until a room change returns those still active to their pool.
 */
#include "economy/loot/loot_manager.h"

#include <algorithm>

#include "core/base/item_ids.h"
#include "core/base/pool/template_pool.h"
#include "core/base/pool/template_poolable.h"
#include "core/characters/character_sheet.h"
#include "economy/items/currency.h"
#include "economy/items/item_database.h"
#include "economy/loot/collectable_loot.h"
#include "economy/loot/pixel_factory.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/time/time.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

/// Per engine: the tables, read once by the first manager that initialises, kept for every later
/// manager and gameplay scene of the run.
struct LootTablesSlot {
  std::unique_ptr<LootTableDatabase> tables;
};

}  // namespace

void LootManager::Fields(engine::FieldSink& f) {
  f.Add("m_lootJson", m_lootJson);
  f.Add("m_collectableLootTemplate", m_collectableLootTemplate);
}

LootManager* LootManager::instance() { return dynamic_cast<LootManager*>(ILootManager::instance()); }

// Null until a manager has initialised, and again after ResetLootTables; GenerateLoot then treats
// the roll as empty.
LootTableDatabase* LootManager::lootTables() {
  return engine::Engine::Current().Service<LootTablesSlot>().tables.get();
}

void LootManager::ResetLootTables() { engine::Engine::Current().Service<LootTablesSlot>().tables.reset(); }

void LootManager::Awake() { m_lootIdsGenerated.clear(); }

void LootManager::OnDestroy() {
  // The bus outlives the manager: a later room change must not reach a freed one.
  if (m_listening) EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &LootManager::HandleRoomChange);
  m_listening = false;
  ILootManager::Uninstall(*this);
}

void LootManager::Init() {
  ILootManager* registered = ILootManager::instance();
  // A repeated Init on the registered manager changes nothing.
  if (registered == this) return;
  if (registered != nullptr) {
    const auto* other = dynamic_cast<const engine::Component*>(registered);
    engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) +
                             "] There was already a LootManager assigned to m_instance with hash " +
                             std::to_string(other != nullptr ? other->Object().InstanceId() : 0) +
                             ". Should not be trying to instantiate LootManager with hash " +
                             std::to_string(Object().InstanceId()),
                         &Object());
    // The rejected manager stays without listener, factory and inventory, and the registered one
    // is untouched.
    return;
  }
  ILootManager::Install(*this);
  m_activeCollectableLoots.clear();
  m_pixelFactory = engine::Ref<PixelFactory>(Object().GetComponent<PixelFactory>());
  // The flag keeps the handler from being added twice and tells OnDestroy whether there is one to
  // remove.
  if (!m_listening) {
    EventBus::instance().AddListener<RoomChangeEvent>(*this, &LootManager::HandleRoomChange);
    m_listening = true;
  }
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator != nullptr) m_inventory = locator->GetService<IInventoryService>();

  std::unique_ptr<LootTableDatabase>& tables = engine::Engine::Current().Service<LootTablesSlot>().tables;
  // Tables loaded earlier win: this manager's own m_lootJson is not read unless ResetLootTables
  // ran before.
  if (tables) return;
  ServiceRef<ItemDatabase> items = locator != nullptr ? locator->GetService<ItemDatabase>() : ServiceRef<ItemDatabase>();
  // An id that is no table is given as itself only when the game knows what to give for it.
  LootTableDatabase::ItemLookup isItem = [items](std::string_view id) {
    // The lookup holds the service reference and resolves it on each call, because the tables that
    // keep it can outlive this manager.
    ItemDatabase* database = items.Get();
    return database != nullptr && database->GetPreIdItemData(id).has_value();
  };
  if (!m_lootJson) {
    engine::Log::Error("LootManager: m_lootJson is not set; there are no loot tables", &Object());
    // The empty database also fills the slot, so later managers stop at the check above even if
    // they have an asset.
    tables = std::make_unique<LootTableDatabase>();
    return;
  }
  tables = std::make_unique<LootTableDatabase>(m_lootJson->Text(), m_lootJson->SourceName(), std::move(isItem));
}

bool LootManager::doubleCoinStatus() const {
  const IInventoryService* inventory = m_inventory.Get();
  return inventory != nullptr && inventory->GetQuantity(ItemIds::MIDAS) > 0;
}

void LootManager::GenerateLoot(const CharacterSheet& characterSheet, engine::Vec2 corpseWorldLocation) {
  if (characterSheet.lootTableId) GenerateLoot(*characterSheet.lootTableId, corpseWorldLocation);
}

// Items are spawned while the rolled list is walked, whereas coins are gathered and paid out in
// one call at the end. An unknown table, or no tables at all, gives an empty or item-free roll and
// a coin count of 0.
void LootManager::GenerateLoot(const std::string& lootTableId, engine::Vec2 worldPosition) {
  SetEnabled(true);
  m_lootIdsGenerated.clear();
  LootTableDatabase* tables = lootTables();
  const std::vector<std::string> rolled = tables != nullptr ? tables->GetLootList(lootTableId) : std::vector<std::string>{};
  // Read once, so the whole drop is either doubled or not.
  const bool doubled = doubleCoinStatus();
  std::string items;
  for (const std::string& id : rolled) {
    if (id == NO_LOOT_ID) continue;
    if (!Currency::IsCurrency(id)) {
      ProcessLoot(id, worldPosition);
      items += (items.empty() ? "" : ", ") + id;
      continue;
    }
    m_lootIdsGenerated.push_back(id);
    // A second entry doubles the coin in the count below: three rolled coins become six.
    if (id == Currency::Coin && doubled) m_lootIdsGenerated.push_back(id);
  }
  const int coins = static_cast<int>(std::count(m_lootIdsGenerated.begin(), m_lootIdsGenerated.end(), Currency::Coin));
  GeneratePixels(coins, worldPosition);
  engine::Log::Info("Loot from " + lootTableId + ": " + std::to_string(coins) + " coins, items [" + items + "]");
}

void LootManager::GeneratePixels(int quantity, engine::Vec2 worldPosition) {
  if (PixelFactory* factory = m_pixelFactory.Get()) factory->MakePixels(quantity, worldPosition);
}

// Takes a pickup from the pool, places it and readies it for the item. Without a usable template
// it logs a warning and spawns nothing.
void LootManager::ProcessLoot(const std::string& lootId, engine::Vec2 worldPosition) {
  const engine::TemplateAsset* asset = m_collectableLootTemplate.Get();
  engine::SceneObject* root = asset != nullptr ? asset->Root() : nullptr;
  TemplatePoolable* templ = root != nullptr ? root->GetComponent<TemplatePoolable>() : nullptr;
  if (templ == nullptr) {
    engine::Log::Warning("LootManager: m_collectableLootTemplate is not set; no pickup for " + lootId, &Object());
    return;
  }
  const engine::Vec3 at{worldPosition.x, worldPosition.y, 0.0f};
  TemplatePoolable* pickup = TemplatePool::Get(templ, at, engine::Quat{});
  if (pickup == nullptr) return;
  // Both the body and the transform are moved, so a reused body does not keep the place of its
  // last use.
  if (auto* body = pickup->Object().GetComponent<engine::Rigidbody>()) body->SetPosition(at);
  pickup->GetTransform().SetPosition(at);
  // Init comes after the move because it reads the transform's position.
  if (auto* loot = dynamic_cast<CollectableLoot*>(pickup)) loot->Init(lootId);
  // The entry stays when the pickup later returns itself, so the list can hold inactive pickups,
  // or the same one twice after reuse.
  m_activeCollectableLoots.emplace_back(pickup);
}

void LootManager::HandleRoomChange(const RoomChangeEvent& /*e*/) {
  // Goes from newest to oldest and skips pickups that were destroyed or are no longer active,
  // since the list is not trimmed as they go.
  for (auto it = m_activeCollectableLoots.rbegin(); it != m_activeCollectableLoots.rend(); ++it) {
    TemplatePoolable* pickup = it->Get();
    if (pickup != nullptr && pickup->Object().IsActiveInHierarchy()) TemplatePool::Return(pickup);
  }
  m_activeCollectableLoots.clear();
}

}  // namespace game
