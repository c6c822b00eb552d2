/*
 * Shows one item in a tile and passes on clicks from its button. The looks, such as selected or
 * empty, live in the animator's bools and are read back from there, while the item's id is kept
 * here. Two loaders share the picture, one for the plain icon and one for the priced icon, and the
 * display methods clear the one they don't use.
 */
#include "menus/items/inventory_item_button.h"

#include "economy/items/loader_placement.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/ui/number_format.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void InventoryItemButton::Fields(engine::FieldSink& f) {
  f.Add("m_priceLabel", m_priceLabel);
  f.Add("m_priceParent", m_priceParent);
  f.Add("m_clickableButton", m_clickableButton);
  f.Add("m_animator", m_animator);
  f.Add("m_iconLoader", m_iconLoader);
  f.Add("m_shopIconLoader", m_shopIconLoader);
}

void InventoryItemButton::Awake() {
  // The keys sit on the button's object, not the tile's; without a button, buttonKeys() stays
  // null.
  if (OvUIBtn* button = m_clickableButton.Get()) m_buttonKeys = button->Object().GetComponent<OvUIButtonKeys>();
}

void InventoryItemButton::OnEnable() {
  OvUIBtn* button = m_clickableButton.Get();
  // Being subscribed to this button already means there is nothing to add; a second handler would
  // raise Clicked twice for one click.
  if (button == nullptr || m_subscribedButton.Get() == button) return;
  button->GotClicked().Add(*this, &InventoryItemButton::OnButtonClicked);
  m_subscribedButton = button;
}

void InventoryItemButton::OnDisable() {
  // Unsubscribes from the remembered button, because m_clickableButton is public and may have been
  // changed since.
  if (OvUIBtn* button = m_subscribedButton.Get()) button->GotClicked().Remove(*this, &InventoryItemButton::OnButtonClicked);
  m_subscribedButton.Reset();
}

void InventoryItemButton::OnButtonClicked(EventSender, const EventArgs&) { Clicked.Invoke(*this); }

bool InventoryItemButton::GetParameter(const char* name) {
  // Without an animator each bool reads false and writes are dropped, so empty() alone does not
  // prove that a tile holds an item.
  engine::Animator* animator = m_animator.Get();
  return animator != nullptr && animator->GetBool(name);
}

void InventoryItemButton::SetParameter(const char* name, bool v) {
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool(name, v);
}

bool InventoryItemButton::selected() { return GetParameter(_selectedParameter); }
void InventoryItemButton::SetSelected(bool v) { SetParameter(_selectedParameter, v); }
bool InventoryItemButton::empty() { return GetParameter(_emptyParameter); }
void InventoryItemButton::SetEmpty(bool v) { SetParameter(_emptyParameter, v); }
bool InventoryItemButton::locked() { return GetParameter(_lockedParameter); }
bool InventoryItemButton::equipped() { return GetParameter(_equippedParameter); }
void InventoryItemButton::SetEquipped(bool v) { SetParameter(_equippedParameter, v); }

void InventoryItemButton::SetLocked(bool v) {
  SetParameter(_lockedParameter, v);
  OvUIBtn* button = m_clickableButton.Get();
  // The collider is worked out only here, from the empty bool as it stands now, so call SetEmpty
  // before SetLocked. Unlocking an empty tile gives true && false, and the collider stays off.
  if (engine::Collider* collider = button != nullptr ? button->Object().GetComponent<engine::Collider>() : nullptr)
    collider->SetEnabled(!v && !empty());
}

void InventoryItemButton::ShowPrice(bool shown) {
  if (engine::SceneObject* parent = m_priceParent.Get()) parent->SetActive(shown);
}

void InventoryItemButton::Display(std::string_view id) {
  m_itemId = id;
  if (LoaderPlacement* shop = m_shopIconLoader.Get()) shop->Clear();
  ShowPrice(false);
  LoaderPlacement* icon = m_iconLoader.Get();
  // The empty bool is left to the caller in this case, whereas a real id clears it below.
  if (id.empty()) {
    if (icon != nullptr) icon->Clear();
    return;
  }
  SetEmpty(false);
  if (icon != nullptr) icon->Load(id);
}

void InventoryItemButton::Display(std::string_view id, std::string_view iconId) {
  m_itemId = id;
  if (LoaderPlacement* shop = m_shopIconLoader.Get()) shop->Clear();
  ShowPrice(false);
  if (LoaderPlacement* icon = m_iconLoader.Get()) {
    if (iconId.empty()) icon->Clear();
    else icon->Load(iconId);
  }
}

void InventoryItemButton::DisplayWithPrice(std::string_view id, std::int32_t price) {
  DisplayWithPrice(id, id, price);
}

void InventoryItemButton::DisplayWithPrice(std::string_view id, std::string_view iconId, std::int32_t price) {
  m_itemId = id;
  ShowPrice(true);
  if (OvUITxt* label = m_priceLabel.Get()) label->SetText(engine::ui::FormatNumber(price, 0));
  if (LoaderPlacement* icon = m_iconLoader.Get()) icon->Clear();
  if (LoaderPlacement* shop = m_shopIconLoader.Get()) {
    // An empty id clears the picture whatever iconId holds. The price stays visible, and the empty
    // bool is not changed.
    if (id.empty()) shop->Clear();
    else shop->Load(iconId);
  }
}

}  // namespace game
