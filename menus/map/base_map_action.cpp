/*
 * Gives the map's actions their way to the presenter and, through its view, to the icons. Each
 * query goes through `mapPresenter()`, which runs `Init` again on every call, so nothing has to be
 * set up beforehand. An action that asks too early gets null, an empty list or a fallback position
 * rather than a half-built map.
 */
#include "menus/map/base_map_action.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_view.h"
#include "menus/map/quib_avatar.h"

namespace game {

bool BaseMapAction::Init() {
  // The flag counts only while the reference still resolves; a presenter that has gone is looked
  // up again on the owner.
  if (m_initialized && m_mapPresenter.Get() != nullptr) return true;
  if (m_mapPresenter.Get() == nullptr) m_mapPresenter = Owner().GetComponent<MapPresenter>();
  MapPresenter* presenter = m_mapPresenter.Get();
  if (presenter == nullptr || !presenter->initialized()) return false;
  m_initialized = true;
  return true;
}

MapPresenter* BaseMapAction::mapPresenter() { return Init() ? m_mapPresenter.Get() : nullptr; }

MapIcon* BaseMapAction::currentIcon() {
  MapPresenter* presenter = mapPresenter();
  return presenter != nullptr ? presenter->currentLocation() : nullptr;
}

void BaseMapAction::SetCurrentIcon(MapIcon* icon) {
  if (MapPresenter* presenter = mapPresenter()) presenter->SetCurrentLocation(icon);
}

// Takes the first town in the view's icon order. With neither a town nor an avatar the result is
// the zero vector, so callers cannot tell that case from a real position at the origin.
engine::Vec3 BaseMapAction::townPosition() {
  MapPresenter* presenter = mapPresenter();
  MapView* view = presenter != nullptr ? presenter->GetView() : nullptr;
  if (view != nullptr)
    for (MapIcon* icon : view->mapIcons())
      if (icon->isTown()) return icon->GetTransform().Position();
  engine::Log::Warning("Could not find town! Using Quib's position.");
  QuibAvatar* avatar = presenter != nullptr ? presenter->quibAvatar() : nullptr;
  return avatar != nullptr ? avatar->GetTransform().Position() : engine::Vec3{};
}

std::vector<WorldType> BaseMapAction::accessibleZones() {
  std::vector<WorldType> zones;
  MapPresenter* presenter = mapPresenter();
  MapView* view = presenter != nullptr ? presenter->GetView() : nullptr;
  if (view == nullptr) return zones;
  for (MapIcon* icon : view->mapIcons()) {
    if (!icon->isLevel() || !icon->isReachableByRoad()) continue;
    // The linear search keeps first-seen order: icons of worlds A, B, A give the list A, B.
    if (std::find(zones.begin(), zones.end(), icon->world()) != zones.end()) continue;
    engine::Log::Info("Adding world " + WorldTypeHelper::GetName(icon->world()));
    zones.push_back(icon->world());
  }
  return zones;
}

MapIcon* BaseMapAction::FirstIconOfZone(WorldType zone) {
  MapPresenter* presenter = mapPresenter();
  MapView* view = presenter != nullptr ? presenter->GetView() : nullptr;
  if (view == nullptr) return nullptr;
  for (MapIcon* icon : view->mapIcons())
    if (icon->isLevel() && icon->world() == zone && icon->m_level == 1) return icon;
  return nullptr;
}

}  // namespace game
