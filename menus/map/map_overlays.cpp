/*
 * Lets the player pick a zone on the zoomed-out map. One table ties each outline button to its
 * zone and click handler, and binding, lookup, key links and the HUD text all go through it.
 * SelectZone stores the callback and puts the selection on an outline; a later click hands that
 * outline's zone to the callback. Without a callback a click has no effect.
 */
#include "menus/map/map_overlays.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "menus/map/map_hud.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"

namespace game {

void MapOverlays::Fields(engine::FieldSink& f) {
  f.Add("m_townOutline", m_townOutline);
  f.Add("m_forestOutline", m_forestOutline);
  f.Add("m_swampOutline", m_swampOutline);
  f.Add("m_cavesOutline", m_cavesOutline);
  f.Add("m_lavaOutline", m_lavaOutline);
  f.Add("m_castleOutline", m_castleOutline);
  f.Add("m_hud", m_hud);
}

// The entries point at this component's own refs, so a table must not outlive it, and each use
// reads the button set at that moment. A zone added here needs an outline field and a handler.
std::vector<MapOverlays::Outline> MapOverlays::Outlines() const {
  return {{&m_townOutline, WorldType::village, &MapOverlays::OnTownClicked},
          {&m_forestOutline, WorldType::forest, &MapOverlays::OnForestClicked},
          {&m_swampOutline, WorldType::swamp, &MapOverlays::OnSwampClicked},
          {&m_cavesOutline, WorldType::cave, &MapOverlays::OnCavesClicked},
          {&m_lavaOutline, WorldType::lava, &MapOverlays::OnLavaClicked},
          {&m_castleOutline, WorldType::castle, &MapOverlays::OnCastleClicked}};
}

OvUIBtn* MapOverlays::OutlineOf(WorldType zone) const {
  for (const Outline& o : Outlines())
    if (o.zone == zone) return o.button->Get();
  return nullptr;
}

void MapOverlays::OnEnable() {
  if (m_bound) return;
  m_bound = true;
  for (const Outline& o : Outlines())
    if (OvUIBtn* b = o.button->Get()) b->GotClicked().Add(*this, o.handler);
}

void MapOverlays::OnDisable() {
  if (!m_bound) return;
  m_bound = false;
  for (const Outline& o : Outlines())
    if (OvUIBtn* b = o.button->Get()) b->GotClicked().Remove(*this, o.handler);
}

void MapOverlays::AnnounceZoneSelected(WorldType zone) {
  if (zoneSelectedCallback) zoneSelectedCallback(zone);
}

void MapOverlays::SelectZone(WorldType startZone, std::function<void(WorldType)> callback) {
  zoneSelectedCallback = std::move(callback);
  OvUIBtn* outline = OutlineOf(startZone);
  if (outline == nullptr) {
    engine::Log::Warning("Could not find a zone on the map that matches " + WorldTypeHelper::GetName(startZone) +
                         " so we are selecting town instead.");
    outline = m_townOutline.Get();
  }
  OvUIButtonKeys::Select(outline);
}

void MapOverlays::ConfigureAccessibleZones(const std::vector<WorldType>& zones) {
  // Two passes are needed: the full set of open outlines must be known before a link can be
  // judged. With village and forest open, the town's link to the swamp is cleared and its link to
  // the forest stays. A link to something other than an outline is cut as well.
  std::vector<OvUIButtonKeys*> all;
  std::vector<OvUIButtonKeys*> open;
  for (const Outline& o : Outlines()) {
    OvUIBtn* b = o.button->Get();
    OvUIButtonKeys* keys = b != nullptr ? b->GetComponent<OvUIButtonKeys>() : nullptr;
    if (keys == nullptr) continue;
    all.push_back(keys);
    if (std::find(zones.begin(), zones.end(), o.zone) != zones.end()) open.push_back(keys);
  }
  const auto closed = [&open](const engine::Ref<OvUIButtonKeys>& link) {
    OvUIButtonKeys* to = link.Get();
    return to != nullptr && std::find(open.begin(), open.end(), to) == open.end();
  };
  for (OvUIButtonKeys* keys : all)
    for (engine::Ref<OvUIButtonKeys>* link :
         {&keys->m_selectOnUp, &keys->m_selectOnDown, &keys->m_selectOnLeft, &keys->m_selectOnRight})
      if (closed(*link)) *link = nullptr;
}

void MapOverlays::Update() {
  MapHud* hud = m_hud.Get();
  if (hud == nullptr) return;
  // The first selected outline in table order sets the text; with none selected the HUD is left as
  // it is.
  for (const Outline& o : Outlines()) {
    OvUIBtn* b = o.button->Get();
    if (b != nullptr && OvUIButtonKeys::IsSelected(b)) {
      hud->Display(WorldTypeHelper::GetName(o.zone));
      return;
    }
  }
}

}  // namespace game
