/*
 * Rebuilds the map's road lines from the icons' state. Each town or completed level starts a walk
 * along the chain that draws one segment per link up to the next level; a road not open yet is
 * left out and reported instead. The segments are kept as refs so that the next redraw can destroy
 * them.
 */
#include "menus/map/map_paths.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/line_renderer.h"
#include "menus/map/map_icon.h"

namespace game {

void MapPaths::Fields(engine::FieldSink& f) { f.Add("m_lineRendererTemplate", m_lineRendererTemplate); }

bool MapPaths::NextIconIsReachableByRoad(MapIcon* icon) {
  MapIcon* next = icon != nullptr ? icon->nextPlayableIcon() : nullptr;
  return next != nullptr && next->isReachableByRoad();
}

bool MapPaths::ShowPaths(const std::vector<MapIcon*>& icons) {
  for (const engine::Ref<engine::LineRenderer>& segment : m_pathInstances)
    if (engine::LineRenderer* line = segment.Get()) engine::Destroy(&line->Object());
  m_pathInstances.clear();
  if (icons.empty()) return false;

  bool roadToBuild = false;
  for (MapIcon* icon : icons) {
    if (icon == nullptr || !(icon->isTown() || icon->isCompleted())) continue;
    // The last icon has no next level and so counts as unreachable; the nextIcon test keeps it
    // from reporting a road to build.
    if (!NextIconIsReachableByRoad(icon) && icon->world() != WorldType::debug && icon->nextIcon() != nullptr) {
      // The road-building action draws this one.
      roadToBuild = true;
      continue;
    }
    // The chain is authored, so guard against a loop in it.
    int guard = 100000;
    // For town, way-point, way-point, level this draws three segments and stops at the level,
    // which starts its own walk only once it is completed.
    for (MapIcon* from = icon; from->nextIcon() != nullptr && guard-- > 0;) {
      MapIcon* to = from->nextIcon();
      DrawSegment(*from, *to);
      if (to->isLevel()) break;
      from = to;
    }
  }
  return roadToBuild;
}

void MapPaths::DrawSegment(const MapIcon& from, const MapIcon& to) {
  engine::LineRenderer* templ = m_lineRendererTemplate.Get();
  engine::SceneObject* made = templ != nullptr ? engine::Instantiate(&templ->Object(), &Object()) : nullptr;
  engine::LineRenderer* line = made != nullptr ? made->GetComponent<engine::LineRenderer>() : nullptr;
  if (line == nullptr) return;
  line->SetPositions({from.GetTransform().Position(), to.GetTransform().Position()});
  m_pathInstances.emplace_back(line);
}

}  // namespace game
