/*
 * Carries the gameplay scene from waking to play. Start finds the save's level row, spawns the
 * hero and begins loading the level scene; Update then polls that load each frame, initialises the
 * level's parts when it is done, and from then on watches for the pause request. m_gameplayInitted
 * divides these two phases. The debug preferences can replace the start position and the scene,
 * and using them clears the flag that enables them.
 */
#include "world/gameplay_scene_presenter.h"

#include "core/base/i_gameplay_manager.h"
#include "core/base/i_save_service.h"
#include "core/contracts/i_quib.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/settings/preferences.h"
#include "engine/device/input.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_input.h"
#include "presentation/ui/loading_display.h"
#include "world/camera/quib_camera.h"
#include "world/game_data_service.h"
#include "world/level/level_data.h"
#include "world/rooms/universe.h"

namespace game {

namespace {

/// The running presenter, kept per Engine so that each test starts without one.
struct GameplayScenePresenterSlot {
  // A Ref and not a plain pointer, so the slot reads as null once the presenter is destroyed and
  // needs no clearing.
  engine::Ref<GameplayScenePresenter> presenter;
};

constexpr std::string_view SCENE_FILE_EXTENSION = ".json";

engine::Preferences& Prefs() { return engine::Engine::Current().Service<engine::Preferences>(); }

/// The scene name in a value that may be a path with the scene file's extension.
std::string SceneNameOf(std::string value) {
  // For example, "levels/town.json" becomes "town.json" here and "town" once the extension is cut,
  // while a plain "town" passes unchanged. A bare ".json" ends up empty, which IsBuiltScene
  // refuses.
  if (const auto slash = value.find_last_of('/'); slash != std::string::npos) value = value.substr(slash + 1);
  if (value.size() >= SCENE_FILE_EXTENSION.size() &&
      value.compare(value.size() - SCENE_FILE_EXTENSION.size(), SCENE_FILE_EXTENSION.size(), SCENE_FILE_EXTENSION) == 0)
    value.resize(value.size() - SCENE_FILE_EXTENSION.size());
  return value;
}

bool IsBuiltScene(const std::string& name) {
  return !name.empty() && engine::Engine::Current().Scenes().BuildIndexOf(name) >= 0;
}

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
  // CurrentOrNull lets callers ask while no engine is running and get null.
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  return engine->Service<GameplayScenePresenterSlot>().presenter.Get();
}

bool GameplayScenePresenter::isDebug() {
  const int value = Prefs().GetInt(DEBUG_START_ENABLED, 0);
  engine::Log::Info("Checking to see if we are in debug mode. Key should be 1 for debug: " + std::to_string(value));
  return value == 1;
}

std::string GameplayScenePresenter::currentLevelId() const {
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  return save != nullptr ? save->levelData().currentLevelId : std::string();
}

LevelDatabase* GameplayScenePresenter::levelTable() {
  ServiceLocator* locator = ServiceLocator::Get();
  GameDataService* data = locator != nullptr ? locator->GetService<GameDataService>().Get() : nullptr;
  return data != nullptr ? data->levelDatabase() : nullptr;
}

const LevelData* GameplayScenePresenter::currentLevel() const {
  LevelDatabase* table = levelTable();
  // Without a save service the id is empty, and the table answers an empty title with null, so
  // that case needs no check of its own.
  return table != nullptr ? table->GetLevelData(currentLevelId()) : nullptr;
}

void GameplayScenePresenter::SetInCinematic(bool value) {
  if (value == m_inCinematic) return;
  // Stored before the announcement, so a listener that asks inCinematic() already gets the new
  // value, and one that sets the same value again stops at the check above.
  m_inCinematic = value;
  m_showingCinematic.Invoke(value);
}

void GameplayScenePresenter::Start() {
  if (!AppStartup::appStarted()) return;   // the boot scene is on its way
  // This points into the table's own list, so it is used within this call and not stored; sorting
  // the table would put another row behind it.
  const LevelData* level = currentLevel();
  // Read once and handed down, because InstantiateUniverse sets the preference back to 0.
  const bool debug = isDebug();
  if (level == nullptr && ServiceLocator::Get() == nullptr) {
    engine::Log::Info("GameplayScenePresenter: no services are running, so there is no level to start");
    return;
  }
  if (level == nullptr) {
    const LevelDatabase* table = levelTable();
    engine::Log::Error("GameplayScenePresenter: the current level id '" + currentLevelId() + "' has no row in " +
                           (table != nullptr ? table->SourceName() : std::string("(no level table)")),
                       &Object());
    // Only a debug start that names the scene and both positions can stand in for the missing row.
    engine::Preferences& prefs = Prefs();
    const bool complete = debug && prefs.HasKey(DEBUG_START_X) && prefs.HasKey(DEBUG_START_Y) &&
                          IsBuiltScene(SceneNameOf(prefs.GetString(DEBUG_START_SCENE)));
    // No load has begun at this point, so m_asyncLevelLoading stays null and Update keeps waiting
    // without starting a level.
    if (!complete) return;
    engine::Log::Warning("GameplayScenePresenter: starting from the debug start alone", &Object());
  }
  if (GetModel() == nullptr) SetModel(std::make_shared<GameplaySceneModel>());
  InstantiateQuib(level, debug);
  InstantiateUniverse(level, debug);
}

void GameplayScenePresenter::InstantiateQuib(const LevelData* level, bool debug) {
  GameplaySceneView* view = GetView();
  if (view == nullptr) return;   // the base has warned that the view is missing
  engine::SceneObject* hero = engine::Instantiate(view->quibTemplate);
  if (hero == nullptr) return;
  m_quib = engine::Ref<engine::SceneObject>(hero);
  // Without a row the start is the origin, but Start goes on without one only when both debug
  // coordinates are set, so they replace it below.
  const engine::Vec2 start = level != nullptr ? level->startPosition() : engine::Vec2{};
  engine::Vec3 at{start.x, start.y, 0.0f};
  if (debug) {
    // Each axis falls back on its own: with a level start of (3, 5) and only the X preference set,
    // to 10, the hero is placed at (10, 5).
    at.x = Prefs().GetFloat(DEBUG_START_X, start.x);
    at.y = Prefs().GetFloat(DEBUG_START_Y, start.y);
  }
  hero->GetTransform().SetPosition(at);
  if (view->quibItemsTemplate) {
    if (engine::SceneObject* items = engine::Instantiate(view->quibItemsTemplate, hero)) {
      items->GetTransform().SetLocalPosition({});
    }
  }
}

void GameplayScenePresenter::InstantiateUniverse(const LevelData* level, bool debug) {
  const std::string levelScene = level != nullptr ? level->m_preloadedSceneName : std::string();
  std::string scene = levelScene;
  if (debug) {
    // A debug start that names no scene gets the level's own. A named one may be a path, so it is
    // cut to the bare name before the build list is asked.
    const std::string value = Prefs().GetString(DEBUG_START_SCENE, levelScene);
    engine::Log::Info("GameplayScenePresenter is in debug mode. Going to load scene " + value);
    scene = SceneNameOf(value);
    if (!IsBuiltScene(scene)) {
      // The preference is outside input: only scenes of the build list may load.
      engine::Log::Error(std::string("GameplayScenePresenter: \"") + DEBUG_START_SCENE + "\" = '" + value +
                             "' is no scene of the build list; loading the level's own scene '" + levelScene + "'",
                         &Object());
      scene = levelScene;
    }
    // A debug start is used once: the flag is saved as 0, so the next start is a normal one unless
    // it is set again. The position and scene preferences stay.
    Prefs().SetInt(DEBUG_START_ENABLED, 0);
    Prefs().Save();
  } else {
    engine::Log::Info("GameplayScenePresenter is in normal mode. Going to load scene " + scene);
  }
  m_asyncLevelLoading = engine::Engine::Current().Scenes().LoadSceneAsync(scene, engine::LoadMode::Additive);
}

void GameplayScenePresenter::Update() {
  if (!m_gameplayInitted) {
    // The universe is awaited along with the load because InitGameplayStuff would skip a missing
    // one and still mark the set-up as done, leaving it without Init.
    if (m_asyncLevelLoading != nullptr && m_asyncLevelLoading->isDone() && Universe::instance() != nullptr) {
      m_asyncLevelLoading.reset();
      InitGameplayStuff();
    }
    // The frame that completes the set-up returns here too, so the pause request is first checked
    // one frame later.
    return;
  }
  CheckPauseRequest();
}

void GameplayScenePresenter::InitGameplayStuff() {
  if (m_gameplayInitted) return;
  // Each part is looked up and skipped when absent. The flag at the end is set all the same, so a
  // part that appears later is not initialised from here.
  if (Universe* universe = Universe::instance()) universe->Init();
  if (QuibCamera* camera = QuibCamera::instance()) camera->Init();
  if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(false);
  if (engine::SceneObject* hero = m_quib.Get())
    if (IQuib* quib = hero->GetComponent<IQuib>()) quib->Init();
  m_gameplayInitted = true;
}

void GameplayScenePresenter::CheckPauseRequest() {
  if (!ButtonInput::GetButtonDown(ButtonCode::Start) && !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (IGameplayManager* manager = IGameplayManager::instance().Get()) {
    // Only a pause with both flags set turns the request down; a pause that leaves pauseQuib()
    // false still lets the menu open.
    const PauseEvent& pause = manager->pauseData();
    if (pause.paused() && pause.pauseQuib()) return;
  }
  // A dying hero blocks the menu, while a hero that is gone or has no IQuib does not.
  if (engine::SceneObject* hero = m_quib.Get())
    if (const auto* quib = hero->GetComponent<IQuib>(); quib != nullptr && quib->isDying()) return;
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true));
}

}  // namespace game
