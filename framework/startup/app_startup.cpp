/*
 * Starts the application once per engine, either when a delay has run out or on a direct call to
 * StartApp, and sends scenes opened too early to scene 0. The started flag and the last requested
 * frame live in per-engine state, so they outlast the components that use them. The scene
 * components only ask for the boot scene; the start itself runs through a starter object.
 */
#include "framework/startup/app_startup.h"

#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/places/app_controller.h"
#include "framework/services/service_loader.h"
#include "framework/utils/exception_text.h"

namespace game {

namespace {

/// Start-up state of one engine: every test starts unstarted.
struct StartupState {
  bool appStarted = false;
  std::int64_t bootRequestedFrame = -1;   // StartOnce asks for scene 0 at most once per frame
};

StartupState& State() { return engine::Engine::Current().Service<StartupState>(); }

}  // namespace

void SimpleAppStarter::StartApp() {
  if (ServiceLoader* loader = engine::SceneManager::Current().FindComponent<ServiceLoader>()) {
    // Services load before the app controller starts. Passing false keeps services that an earlier
    // call already loaded.
    loader->LoadServices(false);
  } else {
    engine::Log::Error("SimpleAppStarter: the boot scene has no ServiceLoader; starting without services");
  }
  AppController::StartApp();
}

bool AppStartup::appStarted() { return State().appStarted; }
void AppStartup::SetAppStarted(bool started) { State().appStarted = started; }

bool AppStartup::StartOnce() {
  StartupState& s = State();
  if (s.appStarted) return false;
  // Every presenter and marker of a scene opened directly calls this in the same frame; one request.
  const std::int64_t frame = engine::Time::frameCount();
  // If three callers arrive in frame 7, the first records 7 and requests the load; the other two
  // skip the request but still return true.
  if (s.bootRequestedFrame != frame) {
    s.bootRequestedFrame = frame;
    engine::SceneManager::Current().LoadScene(0);
  }
  return true;
}

void AppStartup::Start() {
  // The deadline is absolute: a Start at 2.0 seconds with a delay of 3.0 gives 5.0.
  m_startAppTime = engine::Time::time() + m_delayStartSeconds;
  m_timeSet = true;
}

void AppStartup::Update() {
  if (!m_timeSet || appStarted()) return;
  if (engine::Time::time() >= m_startAppTime) StartApp();
}

void AppStartup::StartApp() {
  if (appStarted()) return;
  // Order of preference: the starter set in code, the one remembered from a scene, one searched
  // for now, then a new SimpleAppStarter.
  AppStarter* starter = m_appStarter.get();
  if (starter == nullptr) starter = m_sceneStarter.Get();
  if (starter == nullptr) {
    if (AppStarter* found = engine::SceneManager::Current().FindComponent<AppStarter>()) {
      m_sceneStarter = engine::Ref<AppStarter>(found);
      starter = found;
    }
  }
  if (starter == nullptr) {
    m_appStarter = std::make_shared<SimpleAppStarter>();
    starter = m_appStarter.get();
  }
  try {
    starter->StartApp();
  } catch (...) {
    engine::Log::Error("AppStartup: starting the application failed: " + ExceptionText(std::current_exception()));
  }
  // Set outside the try, so a start that threw also ends the polling in Update.
  SetAppStarted(true);
  engine::Destroy(Object());
}

void AutoLoadInit::Awake() {
  if (!AppStartup::appStarted()) AppStartup::StartOnce();
}

void GoToInit::Awake() { AppStartup::StartOnce(); }

}  // namespace game
