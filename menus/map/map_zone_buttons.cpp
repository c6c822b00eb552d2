/*
 * Connects six zone buttons to their handlers while the component is enabled. Enabling and
 * disabling go through one shared table of button and handler pairs, so what is added is also what
 * gets removed.
 */
#include "menus/map/map_zone_buttons.h"

#include "engine/core/reflect/field_sink.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void MapZoneButtons::Fields(engine::FieldSink& f) {
  f.Add("m_townZoneBtn", m_townZoneBtn);
  f.Add("m_forestZoneBtn", m_forestZoneBtn);
  f.Add("m_swampZoneBtn", m_swampZoneBtn);
  f.Add("m_cavesZoneBtn", m_cavesZoneBtn);
  f.Add("m_lavaZoneBtn", m_lavaZoneBtn);
  f.Add("m_castleZoneBtn", m_castleZoneBtn);
}

// A new zone needs its pair here only, and both binding and unbinding follow. The template is
// defined in this source file, so only code here can use it.
template <class Fn>
void MapZoneButtons::ForEachButton(Fn fn) {
  fn(m_townZoneBtn, &MapZoneButtons::OnTown);
  fn(m_forestZoneBtn, &MapZoneButtons::OnForest);
  fn(m_swampZoneBtn, &MapZoneButtons::OnSwamp);
  fn(m_cavesZoneBtn, &MapZoneButtons::OnCaves);
  fn(m_lavaZoneBtn, &MapZoneButtons::OnLava);
  fn(m_castleZoneBtn, &MapZoneButtons::OnCastle);
}

void MapZoneButtons::OnEnable() {
  // Guards against a second subscription, which could announce one touch twice.
  if (m_bound) return;
  m_bound = true;
  ForEachButton([this](const engine::Ref<OvUIBtn>& button, void (MapZoneButtons::*handler)()) {
    if (OvUIBtn* b = button.Get()) b->Clicked().Add(*this, handler);
  });
}

void MapZoneButtons::OnDisable() {
  if (!m_bound) return;
  m_bound = false;
  ForEachButton([this](const engine::Ref<OvUIBtn>& button, void (MapZoneButtons::*handler)()) {
    if (OvUIBtn* b = button.Get()) b->Clicked().Remove(*this, handler);
  });
}

}  // namespace game
