/*
 * Hands the list view's description panel, grid and row template to the field sink, each under its
 * member name.
 */
#include "menus/items/item_list_view.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/ui/grid.h"
#include "menus/items/item_description.h"

namespace game {

void ItemListView::Fields(engine::FieldSink& f) {
  f.Add("m_itemDescription", m_itemDescription);
  f.Add("m_itemGrid", m_itemGrid);
  f.Add("m_listItemTemplate", m_listItemTemplate);
}

}  // namespace game
