#pragma once

#include "engine/core/scene/ref.h"
#include "menus/map/base_map_hud.h"

namespace game {

class MapIcon;
class MapPresenter;

/// The map's HUD on a second screen: the top bar only, naming the zone of each level the avatar
/// reaches.
class GamepadMapHud final : public BaseMapHud {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;

  void HandleReachedPlayableLevel(MapIcon& icon);
  /// The coins held; 0 without an inventory.
  static int pixelQuantity();

  engine::Ref<MapPresenter> m_mapPresenter;

private:
  engine::Ref<MapPresenter> m_subscribed;
};

}  // namespace game
