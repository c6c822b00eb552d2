/*
 * Turns the use of an escape warp into a level exit in two parts: Escape changes and saves the
 * state at once, then a routine started on the hero waits and loads the map. The save comes after
 * the checkpoint event, the villager lock-in and the spending of the unit, so what those leave in
 * the slot is written with it. A missing service or missing statistics only skips its own step,
 * while without a hero Escape ends once the menu has been told to close.
 */
#include "economy/items/escape_warp.h"

#include <string>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "core/base/find_in_scenes.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "world/contracts/i_gui_presenter.h"
#include "world/progress/level_statistics.h"

namespace game {

namespace {

void LoadMap() { engine::Engine::Current().Scenes().LoadScene(PixelPlaces::MAP()->sceneIx()); }

engine::Routine LeaveForMap() {
  IGuiPresenter* found = FindInScenes<IGuiPresenter>();
  auto* component = dynamic_cast<engine::Component*>(found);
  // The wait lasts seconds, in which the presenter may go away, so it is held as a reference and
  // asked for again afterwards instead of being kept as a raw pointer.
  const engine::Ref<engine::Component> presenter(component);
  co_await engine::Seconds(EscapeWarp::LEAVE_SECONDS);
  // The cast gives null for a null pointer, so this one test covers a presenter never found as
  // well as one gone since.
  if (auto* gui = dynamic_cast<IGuiPresenter*>(presenter.Get())) {
    gui->StartRoomTransition(&LoadMap);
    co_return;
  }
  engine::Log::Warning("EscapeWarp: no menu manager to fade out with; loading the map at once");
  LoadMap();
}

}  // namespace

void EscapeWarp::Escape() {
  Quib* quib = Quib::instance();
  ServiceLocator* locator = ServiceLocator::Get();
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  EventBus::instance().Raise(CheckpointReachedEvent(engine::Ref<Quib>(quib),
                                                    engine::Ref<IInventoryService>(inventory),
                                                    std::string(ItemIds::ESCAPE_WARP)));
  if (LevelStatistics* statistics = LevelStatistics::instance()) {
    statistics->LockInVillagers();
  } else {
    engine::Log::Warning("EscapeWarp: no level statistics to lock the villagers in");
  }
  // Spent before the save: saved with the unit still held, quitting on the map before the next save
  // point would bring the warp back.
  if (inventory != nullptr) inventory->RemoveItem(ItemIds::ESCAPE_WARP, 1);
  if (save != nullptr) save->Save();
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::InventoryMenu, GuiEvent::Command::CLOSE, true));
  if (quib == nullptr) return;
  // Set before the movement controller is told, so whatever BitStreamed runs already sees the
  // flag.
  quib->bitstreamed = true;
  if (QuibMovementController* movement = quib->quibMovementController()) movement->BitStreamed();
  quib->StartRoutine(LeaveForMap());
}

}  // namespace game
