/*
 * Exposes the map's art and roads to the field sink and hands out the icons below the view. The
 * icons are searched for once and held as references; each later read only filters out those that
 * have died.
 */
#include "menus/map/map_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_paths.h"

namespace game {

void MapView::Fields(engine::FieldSink& f) {
  f.Add("mapPaths", mapPaths);
  f.Add("townIconTemplate", townIconTemplate);
  f.Add("completedLevelIconTemplate", completedLevelIconTemplate);
  f.Add("perfectedLevelIconTemplate", perfectedLevelIconTemplate);
  f.Add("uncompletedLevelIconTemplate", uncompletedLevelIconTemplate);
  f.Add("emptyNodeTemplate", emptyNodeTemplate);
  f.Add("quibAvatarTemplate", quibAvatarTemplate);
}

const std::vector<MapIcon*>& MapView::mapIcons() {
  // The flag, not an empty list, marks the search as done, so a map without icons is not searched
  // again and icons added later are not picked up.
  if (!m_collected) {
    std::vector<MapIcon*> found;
    Object().GetComponentsInChildren(found, true);
    for (MapIcon* icon : found) m_iconRefs.emplace_back(icon);
    m_collected = true;
  }
  // The same vector is refilled on each call, so iterators from an earlier call must not be used
  // after it.
  m_icons.clear();
  for (const engine::Ref<MapIcon>& icon : m_iconRefs)
    if (MapIcon* live = icon.Get()) m_icons.push_back(live);
  return m_icons;
}

}  // namespace game
