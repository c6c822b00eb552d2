/*
 * Writes and reads story key flags held in three separate stores: the active room's list, the
 * level's statistics and the saved data. Setting touches just the store chosen by the length,
 * while checking asks all three, so a key cleared in one store still answers yes if another holds
 * it. The stores are looked up afresh when an action is entered, and a missing one is skipped.
 */
#include "world/progress/set_key_action.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/i_save_service.h"
#include "core/contracts/i_universe.h"
#include "framework/services/service_locator.h"
#include "world/progress/level_statistics.h"
#include "world/rooms/pixel_room.h"

namespace game {

namespace {

/// The active room's own flags, which die with the room object; null without a universe or room.
std::vector<std::string>* RoomKeys() {
  IUniverse* universe = IUniverse::instance();
  // The cast gives null for an active room of another type, which then counts as no room.
  PixelRoom* room = universe != nullptr ? dynamic_cast<PixelRoom*>(universe->activeRoom()) : nullptr;
  return room != nullptr ? &room->keyActionKeys() : nullptr;
}

KeyActionData* SavedKeys() {
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  return save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
}

}  // namespace

// Finish stands outside the key test, so an empty key or a missing store changes nothing yet still
// finishes the action.
void SetKeyAction::OnEnter() {
  const std::string key = m_key.Get();
  const bool active = m_active.Get();
  if (!key.empty()) {
    switch (m_length) {
      case KeyActionLengths::Room:
        if (std::vector<std::string>* keys = RoomKeys()) {
          // Looking first keeps at most one copy of a key, so a single erase clears it.
          const auto it = std::find(keys->begin(), keys->end(), key);
          if (active && it == keys->end()) keys->push_back(key);
          if (!active && it != keys->end()) keys->erase(it);
        }
        break;
      case KeyActionLengths::Level:
        if (LevelStatistics* statistics = LevelStatistics::instance()) statistics->SetLevelKeyAction(key, active);
        break;
      case KeyActionLengths::Forever:
        if (KeyActionData* keys = SavedKeys()) keys->SetKey(key, active);
        break;
    }
  }
  Finish();
}

void CheckKeyAction::OnEnter() {
  const std::string key = m_key.IsNone() ? std::string() : m_key.Get();
  bool set = false;
  if (!key.empty()) {
    LevelStatistics* statistics = LevelStatistics::instance();
    const std::vector<std::string>* roomKeys = RoomKeys();
    const KeyActionData* savedKeys = SavedKeys();
    set = (statistics != nullptr && statistics->KeyActionKeyIsSet(key)) ||
          (roomKeys != nullptr && std::find(roomKeys->begin(), roomKeys->end(), key) != roomKeys->end()) ||
          (savedKeys != nullptr && savedKeys->KeyIsSet(key));
  }
  SendEvent(engine::fsm::EventName(set ? "yes" : "no"));
  Finish();
}

}  // namespace game
