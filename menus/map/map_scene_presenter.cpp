#include "menus/map/map_scene_presenter.h"

#include "framework/startup/app_startup.h"

namespace game {

void MapScenePresenter::Awake() {
  // StartOnce asks for the boot scene at most once per frame, as the scene's AutoLoadInit does too.
  if (!AppStartup::appStarted()) AppStartup::StartOnce();
}

}  // namespace game
