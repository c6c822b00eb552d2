/*
 * Registers the panel's two references with the field sink, each under a name that matches its
 * member.
 */
#include "menus/ingame/consumable_used_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "menus/items/item_description.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void ConsumableUsedView::Fields(engine::FieldSink& f) {
  f.Add("m_itemDescription", m_itemDescription);
  f.Add("m_okayButton", m_okayButton);
}

}  // namespace game
