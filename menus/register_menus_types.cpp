#include "menus/register_menus_types.h"

#include "engine/core/reflect/type_registry.h"
#include "menus/cinema/cinema_scene_presenter.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/gui/mobile_pause_button.h"
#include "menus/map/map_scene_presenter.h"
#include "menus/pause/pause_presenter.h"
#include "menus/yesno/yes_no_presenter.h"
#include "menus/title/title_scene_presenter.h"

namespace game {

void RegisterMenusTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<CinemaScenePresenter>("CinemaScenePresenter");
  registry.AddComponent<MapScenePresenter>("MapScenePresenter");
  registry.AddComponent<TitleScenePresenter>("TitleScenePresenter");

  // Menu manager
  registry.AddComponent<GuiPresenter>("GuiPresenter");
  registry.AddComponent<GuiView>("GuiView");
  registry.AddComponent<MobilePauseButton>("MobilePauseButton");

  // Pause menu
  registry.AddComponent<PausePresenter>("PausePresenter", PausePresenter::EXECUTION_ORDER);
  // The yes-or-no question
  registry.AddComponent<YesNoPresenter>("YesNoPresenter");
}

}  // namespace game
