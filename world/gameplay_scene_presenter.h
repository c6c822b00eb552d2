#pragma once

#include "framework/mvp/mb_view.h"
#include "framework/mvp/model.h"
#include "framework/scenes/scene_presenter.h"

namespace game {

class LevelData;

/// The gameplay scene's presenter. It replaces the scene presenter's start-up and never takes control from
/// the app controller: when it wakes after the start it becomes instance(); a gameplay scene opened before
/// the start boots first instead.
///
/// This is the part the place flow needs. Its own model and view, the hero's spawn, the additive load of
/// the level scene, the level start, the pause request and the cinematic flag come with the level flow.
class GameplayScenePresenter final : public ScenePresenter<NoModel, EmptyView> {
public:
  void Awake() override;

  /// The presenter of the running gameplay scene; null outside gameplay, once it is destroyed, and when the
  /// scene was opened before the start.
  static GameplayScenePresenter* instance();

  /// The level table's row for the save's current level id, through the service locator; null without
  /// either service or for an id the table does not list.
  const LevelData* currentLevel() const;
};

}  // namespace game
