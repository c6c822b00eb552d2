#include "world/gameplay_scene_presenter.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "framework/startup/app_startup.h"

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

}  // namespace game
