#pragma once

#include "engine/core/scene/ref.h"
#include "framework/mvp/model.h"
#include "framework/scenes/scene_presenter.h"
#include "menus/map/map_scene_view.h"

namespace game {

class MapPresenter;

/// The world map scene's presenter. It replaces the scene presenter's start-up: a map opened before the
/// start boots first, and it never takes control from the app controller. At its first frame it starts
/// the map presenter under it with a new map model and plays the map's music.
class MapScenePresenter final : public ScenePresenter<NoModel, MapSceneView> {
public:
  void Awake() override;
  void Start() override;

  void CreateMap();
  void PlayMapMusic();
  MapPresenter* mapPresenter() const { return m_mapPresenter.Get(); }

private:
  engine::Ref<MapPresenter> m_mapPresenter;
};

}  // namespace game
