/*
 * Adds villager marks and the options menu to the shared map HUD. Opening the options hides both
 * bars and dims the map; closing them reverses this and then tells the caller.
 */
#include "menus/map/map_hud.h"

#include <utility>

#include "engine/core/reflect/field_sink.h"
#include "menus/hud/villager_counter.h"
#include "menus/map/map_options_manager.h"
#include "presentation/ui/scrim.h"

namespace game {

void MapHud::Fields(engine::FieldSink& f) {
  BaseMapHud::Fields(f);
  f.Add("m_mapOptionsManager", m_mapOptionsManager);
}

void MapHud::ShowOptions(std::function<void()> closed) {
  if (Scrim* scrim = m_behindOptionsScrim.Get()) scrim->SetAlpha(0.5f, 2.0f);
  // Stored before the menu opens, so it is in place however soon the menu closes.
  optionsClosedCallback = std::move(closed);
  if (MapOptionsManager* options = m_mapOptionsManager.Get())
    options->Show([self = engine::Ref<MapHud>(this)] {
      if (MapHud* hud = self.Get()) hud->HandleOptionsClosed();
    });
  SetTopBarVisible(false);
  SetBottomButtonsVisible(false);
}

void MapHud::HandleOptionsClosed() {
  if (Scrim* scrim = m_behindOptionsScrim.Get()) scrim->SetAlpha(0.0f, 2.0f);
  SetTopBarVisible(true);
  SetBottomButtonsVisible(true);
  if (optionsClosedCallback) optionsClosedCallback();
}

void MapHud::Display(std::string_view name, int villagers) {
  SetLevelName(name);
  if (VillagerCounter* counter = m_villagerCounter.Get()) {
    counter->Init();
    counter->Hide(false);
    counter->UpdateVillagerAnimators(villagers);
  }
}

void MapHud::Hide() {
  // The empty name takes the usual label swap, so the old name slides out.
  SetLevelName("");
  if (VillagerCounter* counter = m_villagerCounter.Get()) counter->Hide(true);
}

}  // namespace game
