/*
 * Connects the debug buttons to cheat handlers at start and polls the keyboard and touches on each
 * update. The buttons are hooked only in a development build, and the polled shortcuts do not
 * depend on them. Some handlers raise events on the bus and leave the reaction to its listeners,
 * while others change the hero's stats, the inventory or the level records directly. The one value
 * carried between frames is the soft reset's hold time.
 */
#include "devtools/cheats/cheat_script.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "enemies/core/npc.h"
#include "engine/core/app/application.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "engine/render/render_screen.h"
#include "engine/ui/button.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "hero/quib_stats.h"
#include "world/game_data_service.h"
#include "world/progress/saved_level_records.h"

namespace game {

namespace {

constexpr int HIGHEST_FORM_BEFORE_LAST = 2;   // the level-up cheat opens the next form up to the third

}  // namespace

void CheatScript::Fields(engine::FieldSink& f) {
  f.Add("_debugButton", _debugButton);
  f.Add("_debugPanel", _debugPanel);
  f.Add("_levelUpQuibButton", _levelUpQuibButton);
  f.Add("_addHeartPieceButton", _addHeartPieceButton);
  f.Add("_endLevelButton", _endLevelButton);
  f.Add("_unlockAllVillagersButton", _unlockAllVillagersButton);
  f.Add("_killAllNPCsButton", _killAllNPCsButton);
}

void CheatScript::Start() {
  // Logged in every build: a player's log then says which renderer a report came from.
  engine::Log::Info("Current graphics card is: " + engine::RenderScreen::graphicsDeviceName());
  if (!engine::Application::isDevelopmentBuild()) {
    Object().SetActive(false);
    return;
  }
  // Without the opening button or the panel none of the cheats is hooked. The object stays active,
  // though, so the soft reset and the touch shortcut do not depend on this wiring.
  if (_debugButton.Get() == nullptr || _debugPanel.Get() == nullptr) return;
  Hook(_debugButton.Get(), &CheatScript::TogglePanel);
  Hook(_levelUpQuibButton.Get(), &CheatScript::CheatLevelQuib);
  Hook(_addHeartPieceButton.Get(), &CheatScript::AddHeartPiece);
  Hook(_endLevelButton.Get(), &CheatScript::EndLevel);
  Hook(_unlockAllVillagersButton.Get(), &CheatScript::UnlockAllVillagers);
  Hook(_killAllNPCsButton.Get(), &CheatScript::KillAllNpcs);
}

// A null button is passed over, so a panel may lack some of the cheats. The lambda ties the member
// pointer to this object, which lets one helper serve handlers of the same signature.
void CheatScript::Hook(engine::ui::Button* button, void (CheatScript::*handler)()) {
  if (button == nullptr) return;
  button->onClick.Add(this, "CheatScript", [this, handler] { (this->*handler)(); });
}

void CheatScript::Update() {
  CheckForSoftReset();
  Cheats();
}

bool CheatScript::softResetInput() {
  using engine::Input;
  using engine::KeyCode;
  return Input::GetKey(KeyCode::Backslash) || (Input::GetKey(KeyCode::LeftControl) && Input::GetKey(KeyCode::LeftShift) &&
                                               Input::GetKey(KeyCode::LeftAlt) && Input::GetKey(KeyCode::R));
}

void CheatScript::CheckForSoftReset() {
  if (!softResetInput()) {
    // Letting go for a single frame starts the count again, so the hold must be unbroken.
    m_resetInputTime = 0.0f;
    return;
  }
  // One physics step per rendered frame, whatever the frame rate: the hold is counted in frames.
  m_resetInputTime += engine::Time::fixedDeltaTime();
  // With a step of 0.02 s this takes about 150 held frames: 2.5 s at 60 frames a second, 5 s at
  // 30. The count is cleared before the load so that the next frame does not ask for the title
  // again.
  if (m_resetInputTime >= SOFT_RESET_SECONDS) {
    m_resetInputTime = 0.0f;
    ResetGame();
  }
}

void CheatScript::Cheats() {
  // Exactly three fingers count; two or four raise nothing.
  if (engine::Input::touchCount() == 3) EventBus::instance().Raise(LevelEndReachedEvent());
}

void CheatScript::CheatLevelQuib() {
  if (Quib* quib = Quib::instance(); quib != nullptr && quib->stats() != nullptr) {
    QuibStats& stats = *quib->stats();
    // A maximum of 2 becomes 3, and a maximum of 3 is left alone. The limit is raised before
    // LevelUp, so that LevelUp already sees the new one.
    if (stats.maxLevel() <= HIGHEST_FORM_BEFORE_LAST) stats.SetMaxLevel(stats.maxLevel() + 1);
    stats.AwardAbility("evolve");
    stats.LevelUp();
  }
  // Outside the hero check, so the event is raised even when there is no hero or no stats.
  EventBus::instance().Raise(EnemyDiedEvent(""));
}

void CheatScript::AddHeartPiece() {
  ServiceLocator* locator = ServiceLocator::Get();
  // A missing locator and a missing service both end as null, so one test below covers the two.
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  if (inventory == nullptr) {
    engine::Log::Warning("CheatScript: no inventory service; no heart piece added", &Object());
    return;
  }
  inventory->AddItem(ItemIds::HEART_PIECE);
}

void CheatScript::EndLevel() {
  EventBus::instance().Raise(LevelEndReachedEvent());
  if (engine::SceneObject* panel = _debugPanel.Get()) panel->SetActive(false);
}

void CheatScript::TogglePanel() {
  if (engine::SceneObject* panel = _debugPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

void CheatScript::KillAllNpcs() {
  engine::Log::Info("Killing all Npcs.");
  // Enemies go through their own StartDeath instead of having their objects removed from here.
  for (Npc* npc : engine::SceneManager::Current().FindComponents<Npc>()) npc->StartDeath(true);
}

void CheatScript::UnlockAllVillagers() {
  ServiceLocator* locator = ServiceLocator::Get();
  GameDataService* data = locator != nullptr ? locator->GetService<GameDataService>().Get() : nullptr;
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
  // All the tables and records are checked before the loop, so a missing one means nothing is
  // written at all.
  if (data == nullptr || data->villagerDatabase() == nullptr || data->levelDatabase() == nullptr || records == nullptr) {
    engine::Log::Warning("CheatScript: no level and villager tables or no level records; no villager unlocked", &Object());
    return;
  }
  for (const VillagerData& villager : data->villagerDatabase()->GetAllVillagerData()) {
    const LevelData* level = data->levelDatabase()->GetLevelData(villager.world(), villager.level());
    // A villager whose world and level match no level is skipped, and the rest are still unlocked.
    if (level == nullptr) continue;
    const std::string& title = level->title();
    const LevelRecord* stored = records->GetLevelRecord(title);
    // Works on a copy of the stored record so that its other contents survive the save. The lookup
    // is repeated for each villager, so a second one of the same level builds on what the first
    // one saved.
    LevelRecord record = stored != nullptr ? *stored : LevelRecord();
    if (stored == nullptr) record.levelId = title;
    // An id already in the list is not added twice, so the cheat can be pressed again.
    if (std::find(record.villagersFound.begin(), record.villagersFound.end(), villager.id()) == record.villagersFound.end())
      record.villagersFound.push_back(villager.id());
    records->SaveLevelRecord(title, &record);
  }
}

void CheatScript::ResetGame() { engine::SceneManager::Current().LoadScene(TITLE_SCENE); }

}  // namespace game
