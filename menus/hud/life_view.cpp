/*
 * Hands the heart template and the grid reference to the field sink, each under its member's own
 * name.
 */
#include "menus/hud/life_view.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/ui/grid.h"

namespace game {

void LifeView::Fields(engine::FieldSink& f) {
  f.Add("m_hudHeartTemplate", m_hudHeartTemplate);
  f.Add("m_heartGrid", m_heartGrid);
}

}  // namespace game
