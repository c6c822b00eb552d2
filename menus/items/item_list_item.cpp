/*
 * Drives one row of an item list: it labels the row, switches its look and turns a button click
 * into ItemSelected carrying the row itself. Init subscribes to the button once and OnDestroy
 * undoes that subscription. Selected and inactive are kept as separate flags, and both setters
 * pick a look from them through ShowLook.
 */
#include "menus/items/item_list_item.h"

#include <string>

#include "economy/items/item.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void ItemListItem::Fields(engine::FieldSink& f) {
  f.Add("m_label", m_label);
  f.Add("m_button", m_button);
  f.Add("m_highlightedObject", m_highlightedObject);
  f.Add("m_normalObject", m_normalObject);
  f.Add("m_disabledObject", m_disabledObject);
}

void ItemListItem::Init() {
  if (initialized) return;
  if (OvUIBtn* button = m_button.Get()) {
    button->GotClicked().Add(*this, &ItemListItem::SelectItem);
    // Kept apart from m_button so that OnDestroy unsubscribes from the button really heard, even
    // if m_button points elsewhere by then.
    m_subscribedButton = m_button;
  }
  initialized = true;
}

void ItemListItem::Init(const ItemPtr& newItem) {
  Init();
  if (newItem == item) return;
  item = newItem;
  // A null item is stored too, but the label then keeps its old text.
  if (item != nullptr) UpdateDisplay(*item);
}

void ItemListItem::OnDestroy() {
  if (OvUIBtn* button = m_subscribedButton.Get()) button->GotClicked().Remove(*this, &ItemListItem::SelectItem);
  m_subscribedButton = {};
}

void ItemListItem::UpdateDisplay(Item& shown) {
  if (OvUITxt* label = m_label.Get())
    label->SetText(shown.name() + " - " + std::to_string(shown.coinCost()) + " Coins");
}

void ItemListItem::ShowLook(const engine::Ref<engine::SceneObject>& look) {
  for (const engine::Ref<engine::SceneObject>* each : {&m_highlightedObject, &m_normalObject, &m_disabledObject})
    if (engine::SceneObject* o = each->Get()) o->SetActive(*each == look);
}

// Selecting an inactive row only sets the flag: the disabled look stays, and a later
// SetInactive(false) shows the highlighted one.
void ItemListItem::SetSelected(bool selected) {
  m_selected = selected;
  if (!selected) ShowLook(m_inactive ? m_disabledObject : m_normalObject);
  else if (!m_inactive) ShowLook(m_highlightedObject);
}

void ItemListItem::SetInactive(bool inactive) {
  m_inactive = inactive;
  if (inactive) ShowLook(m_disabledObject);
  else ShowLook(m_selected ? m_highlightedObject : m_normalObject);
}

void ItemListItem::SelectItem(EventSender, const EventArgs&) { DispatchItemSelected(); }

void ItemListItem::DispatchItemSelected() { ItemSelected.Invoke(*this); }

}  // namespace game
