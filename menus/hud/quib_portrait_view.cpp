/*
 * Registers the figure's parent object and the name label with the field sink under their member
 * names.
 */
#include "menus/hud/quib_portrait_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void QuibPortraitView::Fields(engine::FieldSink& f) {
  f.Add("m_animParent", m_animParent);
  f.Add("m_quibName", m_quibName);
}

}  // namespace game
