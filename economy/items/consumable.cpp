/*
 * Decides which consumables exist, which may be used now and which the shop may still offer, and
 * carries out their use. Use sends an id to the sponge, a level tool, the escape warp or the
 * potion heal; tools and potions must first pass CurrentlyUsable, which relies on InTown.
 * Purchases are remembered as keys in the saved data, and these decide which heart container is
 * available next.
 */
#include "economy/items/consumable.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/i_save_service.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/effects/bit_force.h"
#include "economy/effects/fire_orbs.h"
#include "economy/effects/sponge.h"
#include "economy/effects/treasure_detector.h"
#include "economy/effects/villager_detector.h"
#include "economy/items/escape_warp.h"
#include "economy/items/item_database.h"
#include "economy/items/item_factory.h"
#include "economy/items/quib_health.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/ui/strings.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/level/level_database.h"
#include "world/progress/key_action_data.h"
#include "world/progress/level_statistics.h"

namespace game {

namespace {

bool IsPotion(std::string_view id) {
  return id == Consumable::HealthPotion || id == Consumable::HyperPotion || id == Consumable::AutoPotion;
}

// Null when the locator, the save service or the data is absent; purchases then read as not made,
// and marking one does nothing.
KeyActionData* SavedKeys() {
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  return save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
}

bool IsLevelTool(std::string_view id) {
  return id == Consumable::BitForce || id == Consumable::FireOrbs || id == Consumable::TreasureDetector ||
         id == Consumable::VillagerDetector;
}

/// The effect the hero carries for an item, on him or below him; none without a hero.
template <class T>
T* OnQuib() {
  IQuib* quib = IQuib::instance();
  return quib != nullptr ? quib->quibTransform().Object().GetComponentInChildren<T>() : nullptr;
}

}  // namespace

std::vector<std::string> Consumable::AllConsumableIds() {
  // Without a database the list is empty, so no id passes as a consumable.
  ItemDatabase* database = ItemFactory::itemDatabase();
  return database != nullptr ? database->consumableDatabase().Keys() : std::vector<std::string>();
}

bool Consumable::IsConsumable(std::string_view id) {
  const std::vector<std::string> ids = AllConsumableIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Consumable::IsNonHeartContainterConsumable(std::string_view id) {
  if (id.empty() || ItemIds::IsHeartContainer(id)) return false;
  return IsConsumable(id);
}

bool Consumable::InTown() {
  // While level statistics exist, the running level alone decides, and having no current level
  // means no town. The saved level id is consulted only when there are no statistics.
  if (LevelStatistics::instance() != nullptr) {
    const LevelData* level = LevelStatistics::currentLevel();
    return level != nullptr && level->isTown();
  }
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return false;
  ISaveService* save = locator->GetService<ISaveService>().Get();
  const GameDataService* data = locator->GetService<GameDataService>().Get();
  LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (save == nullptr || table == nullptr) return false;
  // An unknown current level is reported when the gameplay scene starts; here it simply is no town.
  const LevelData* level = table->GetLevelData(save->levelData().currentLevelId);
  return level != nullptr && level->isTown();
}

// False with an empty `error` means the id is neither a potion nor a level tool, so there is no
// reason to show.
bool Consumable::CurrentlyUsable(std::string_view id, std::string& error) {
  error.clear();
  if (!IsPotion(id) && !IsLevelTool(id)) return false;
  // Outside a running level there is nothing to use them on, and no level data to judge by.
  if (!IGameplayManager::instance()) {
    error = engine::ui::Strings::Get("ItemShopUnusableInTown");
    return false;
  }
  if (IsLevelTool(id)) {
    // The text is filled in even when the result is true, so callers must go by the return value
    // and read `error` only after false.
    error = engine::ui::Strings::Get("ItemShopUnusableInTown");
    return !InTown();
  }
  const HealthController* health = QuibHealth();
  // A missing hero does not count as full health, so this check lets a potion through then; Use
  // makes its own test for the hero.
  const bool fullHealth = health != nullptr && health->currentHealth() == health->maxHealth();
  if (fullHealth) error = engine::ui::Strings::Get("ItemShopFullHealth");
  // Tested after full health so that the town text replaces the other when both apply.
  if (InTown()) {
    error = engine::ui::Strings::Get("ItemShopUnusableInTown");
    return false;
  }
  return !fullHealth;
}

bool Consumable::HasBeenPurchased(std::string_view id) {
  if (id.empty()) return false;
  const KeyActionData* keys = SavedKeys();
  return keys != nullptr && keys->KeyIsSet(id);
}

void Consumable::MarkAsPurchased(std::string_view id) {
  if (id.empty()) return;
  if (KeyActionData* keys = SavedKeys()) keys->SetKey(id, true);
}

// The heart containers are offered one at a time, in order. With none bought, the third and second
// are removed and the first stays; after the first is bought only the second stays, and after the
// second only the third. Other ids pass through untouched, and removing an id that is already gone
// does nothing.
std::vector<std::string> Consumable::AvailableConsumableIds() {
  std::vector<std::string> ids = AllConsumableIds();
  const auto remove = [&ids](std::string_view id) { std::erase(ids, id); };
  if (HasBeenPurchased(ThirdHeartContainer) || !HasBeenPurchased(SecondHeartContainer)) remove(ThirdHeartContainer);
  if (HasBeenPurchased(SecondHeartContainer)) remove(SecondHeartContainer);
  if (HasBeenPurchased(FirstHeartContainer)) {
    remove(FirstHeartContainer);
  } else {
    remove(SecondHeartContainer);
  }
  return ids;
}

// Text is a refusal, and an empty string means there was none. An id without an implementation
// also returns empty after a warning, so empty does not prove an effect. The held count is not
// changed here.
std::string Consumable::Use(std::string_view id) {
  // Inside this class the plain names are the id constants, so the effect classes are written with
  // game:: in front.
  if (id == Sponge || id == SuperSponge) {
    // Usable anywhere, the town included; without a hero it is spent on nothing.
    if (IQuib* quib = IQuib::instance()) game::Sponge::AttachSponge(&quib->quibTransform(), id == SuperSponge);
    return {};
  }
  // The last branch below takes the villager detector without comparing its id. A tool added to
  // IsLevelTool without a branch of its own would end up there.
  if (IsLevelTool(id)) {
    std::string error;
    if (!CurrentlyUsable(id, error)) return error;
    // A hero without the effect spends the unit on nothing, as the sponges do without a hero.
    if (id == BitForce) {
      if (IQuib* quib = IQuib::instance()) game::BitForce::AttachBitForce(&quib->quibTransform());
    } else if (id == FireOrbs) {
      if (auto* orbs = OnQuib<game::FireOrbs>()) orbs->AttachFireOrbs();
    } else if (id == TreasureDetector) {
      if (auto* detector = OnQuib<game::TreasureDetector>()) detector->AttachDetector();
    } else if (auto* detector = OnQuib<game::VillagerDetector>()) {
      detector->AttachDetector();
    }
    return {};
  }
  if (id == EscapeWarp) {
    game::EscapeWarp::Escape();
    return {};
  }
  // Sponges, tools and the warp have returned by now, so what passes this test is one of the three
  // potions, which all heal to full.
  if (!IsPotion(id)) {
    engine::Log::Warning(engine::FormatFloat(GameTime::gameTime()) + " Consumable has not implemented using " +
                         std::string(id) + " yet.");
    return {};
  }
  std::string error;
  if (!CurrentlyUsable(id, error)) return error;
  HealthController* health = QuibHealth();
  // A potion drunk by nobody would be spent for nothing.
  if (health == nullptr) return "There is no hero to heal.";
  // Heal by what is missing: a huge heal overflows where health is an int.
  health->Heal(health->maxHealth() - health->currentHealth());
  return {};
}

}  // namespace game
