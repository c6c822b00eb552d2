#pragma once

#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/action.h"
#include "world/level/world_type.h"

namespace game {

class MapIcon;
class MapPresenter;

/// What every action of the world map's state machine shares: the map presenter on the machine's own
/// object, reached only once it has set the map up.
class BaseMapAction : public engine::fsm::Action {
public:
  static constexpr const char* _roadConstructionEvent = "road";
  static constexpr const char* _idleEvent = "idle";
  static constexpr const char* _optionsEvent = "options";
  static constexpr const char* _zoomEvent = "zoom";
  static constexpr const char* _wiiTeleportEvent = "teleport";

  /// The zone the teleport action goes to; nothing sets it, so the teleport finds no icon.
  static inline WorldType m_desiredWiiTeleportZone = WorldType::debug;

  /// True once the presenter on the machine's object exists and has set the map up.
  bool Init();
  /// The presenter once `Init` holds; null before.
  MapPresenter* mapPresenter();
  MapIcon* currentIcon();
  void SetCurrentIcon(MapIcon* icon);
  /// Where the town icon stands; the avatar's position, with a warning, when there is none.
  engine::Vec3 townPosition();
  /// The zones of the open level icons, in the order they first appear on the map.
  std::vector<WorldType> accessibleZones();

  /// The first icon of the map that is level 1 of `zone`; null for none.
  MapIcon* FirstIconOfZone(WorldType zone);

private:
  engine::Ref<MapPresenter> m_mapPresenter;
  bool m_initialized = false;
};

}  // namespace game
