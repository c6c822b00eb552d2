#include "world/gameplay_scene_presenter.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "core/base/i_save_service.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "world/game_data_service.h"
#include "world/level/level_data.h"

namespace game {

namespace {

/// The running presenter, kept per Engine so that each test starts without one.
struct GameplayScenePresenterSlot {
  engine::Ref<GameplayScenePresenter> presenter;
};

}  // namespace

void GameplayScenePresenter::Awake() {
  if (AppStartup::appStarted()) {
    engine::Engine::Current().Service<GameplayScenePresenterSlot>().presenter = engine::Ref(*this);
  } else {
    // StartOnce asks for the boot scene at most once per frame, as the scene's AutoLoadInit does too.
    AppStartup::StartOnce();
  }
}

GameplayScenePresenter* GameplayScenePresenter::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  return engine->Service<GameplayScenePresenterSlot>().presenter.Get();
}

const LevelData* GameplayScenePresenter::currentLevel() const {
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return nullptr;
  ISaveService* save = locator->GetService<ISaveService>().Get();
  GameDataService* data = locator->GetService<GameDataService>().Get();
  if (save == nullptr || data == nullptr || data->levelDatabase() == nullptr) return nullptr;
  return data->levelDatabase()->GetLevelData(save->levelData().currentLevelId);
}

}  // namespace game
