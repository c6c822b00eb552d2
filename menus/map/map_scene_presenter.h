#pragma once

#include "framework/mvp/mb_view.h"
#include "framework/mvp/model.h"
#include "framework/scenes/scene_presenter.h"

namespace game {

/// The world map scene's presenter. It replaces the scene presenter's start-up: a map opened before the
/// start boots first, and it never takes control from the app controller.
///
/// This is the part the place flow needs. The map presenter it starts with a new map model, the map's music
/// and the hiding of the loading display come with the world map.
class MapScenePresenter final : public ScenePresenter<NoModel, EmptyView> {
public:
  void Awake() override;
};

}  // namespace game
