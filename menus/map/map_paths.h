#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class LineRenderer;
}  // namespace engine

namespace game {

class MapIcon;

/// Draws the roads the player has already opened, one line segment per stretch between two icons, and
/// tells the map whether a road is still to be built.
class MapPaths final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Redraws every open road over `icons` (the map view's, in order); true when a road from a town or a
  /// completed level to the next level is not yet open.
  bool ShowPaths(const std::vector<MapIcon*>& icons);
  /// Whether `icon`'s next level is reachable by road (false for none).
  static bool NextIconIsReachableByRoad(MapIcon* icon);

  const std::vector<engine::Ref<engine::LineRenderer>>& pathInstances() const { return m_pathInstances; }

  engine::Ref<engine::LineRenderer> m_lineRendererTemplate;   // one segment, instantiated per stretch

private:
  void DrawSegment(const MapIcon& from, const MapIcon& to);

  std::vector<engine::Ref<engine::LineRenderer>> m_pathInstances;
};

}  // namespace game
