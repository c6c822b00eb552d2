#pragma once

#include <memory>
#include <string>

#include "engine/core/scene/ref.h"
#include "framework/scenes/scene_presenter.h"
#include "hero/i_gameplay_scene_presenter.h"
#include "world/gameplay_scene_model.h"
#include "world/gameplay_scene_view.h"

namespace engine {
class AsyncLoad;
}  // namespace engine

namespace game {

class LevelData;
class LevelDatabase;

/// The gameplay scene's presenter. It replaces the scene presenter's start-up and never takes control from
/// the app controller: when it wakes after the start it becomes instance(); a gameplay scene opened before
/// the start boots first instead.
///
/// At its first frame it makes its model when it has none, spawns the hero of its view's template at the
/// current level's start (or at a debug start read from the preferences) and loads the level scene
/// additively; once that scene's universe exists and the load is done it starts the level: the universe,
/// the camera, the loading display hidden, then the hero. After that, Start or Escape asks for the pause
/// menu.
class GameplayScenePresenter final : public ScenePresenter<GameplaySceneModel, GameplaySceneView>,
                                     public IGameplayScenePresenter {
public:
  static constexpr const char* DEBUG_START_ENABLED = "debugStartEnabled";
  static constexpr const char* DEBUG_START_X = "debugStartXPosition";
  static constexpr const char* DEBUG_START_Y = "debugStartYPosition";
  static constexpr const char* DEBUG_START_SCENE = "debugStartScene";

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The presenter of the running gameplay scene; null outside gameplay, once it is destroyed, and when the
  /// scene was opened before the start.
  static GameplayScenePresenter* instance();
  /// Whether the preferences ask for a debug start (logged).
  static bool isDebug();

  /// The save's current level id; empty without a save service.
  std::string currentLevelId() const;
  /// The level table's row for the save's current level id, through the service locator; null without
  /// either service or for an id the table does not list.
  const LevelData* currentLevel() const;

  bool inCinematic() const override { return m_inCinematic; }
  /// Stores a different value and announces it; the same value does nothing.
  void SetInCinematic(bool value);
  Delegate<bool>& ShowingCinematic() override { return m_showingCinematic; }

  bool gameplayInitted() const { return m_gameplayInitted; }
  engine::SceneObject* quib() const { return m_quib.Get(); }

private:
  /// The level table through the service locator; null without the locator, the data service or a table.
  static LevelDatabase* levelTable();
  void InstantiateQuib(const LevelData* level, bool debug);
  void InstantiateUniverse(const LevelData* level, bool debug);
  void InitGameplayStuff();
  void CheckPauseRequest();

  bool m_inCinematic = false;
  bool m_gameplayInitted = false;
  std::shared_ptr<engine::AsyncLoad> m_asyncLevelLoading;
  engine::Ref<engine::SceneObject> m_quib;
  Delegate<bool> m_showingCinematic{"ShowingCinematic"};
};

}  // namespace game
