#include "menus/map/map_scene_presenter.h"

#include <memory>

#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "menus/map/map_model.h"
#include "menus/map/map_presenter.h"
#include "presentation/audio/music_service.h"
#include "presentation/ui/loading_display.h"

namespace game {

void MapScenePresenter::Awake() {
  // StartOnce asks for the boot scene at most once per frame, as the scene's AutoLoadInit does too.
  if (!AppStartup::appStarted()) AppStartup::StartOnce();
}

void MapScenePresenter::Start() {
  if (!AppStartup::appStarted()) return;   // the boot scene is on its way
  CreateMap();
  PlayMapMusic();
  if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(false);
}

void MapScenePresenter::CreateMap() {
  m_mapPresenter = Object().GetComponentInChildren<MapPresenter>(true);
  if (MapPresenter* presenter = m_mapPresenter.Get()) presenter->GoWith(std::make_shared<MapModel>());
}

void MapScenePresenter::PlayMapMusic() {
  const MapSceneView* view = GetView();
  if (view == nullptr || !view->mapMusic) return;
  ServiceLocator* locator = ServiceLocator::Get();
  if (MusicService* music = locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr)
    music->PlayMusic(view->mapMusic, true, true);
}

}  // namespace game
