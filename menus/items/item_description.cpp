/*
 * Shows an item's name, description and icon, and announces clicks on the use button together with
 * the item last shown. Both UpdateDescription overloads check the item and then go through Show,
 * which stores it in m_item; DispatchUseButtonClicked later hands that to the listeners. The
 * button is optional, so the code that touches it tests for it first.
 */
#include "menus/items/item_description.h"

#include "economy/items/item.h"
#include "economy/items/loader_placement.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/strings.h"
#include "framework/mvp/mvp_text.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {
// The list's models leave their texts empty by default: an empty id is no text, not a missing one.
std::string Localised(std::string_view id) { return id.empty() ? std::string() : engine::ui::Strings::Get(id); }
}  // namespace

void ItemDescription::Fields(engine::FieldSink& f) {
  f.Add("m_itemName", m_itemName);
  f.Add("m_itemDescription", m_itemDescription);
  f.Add("m_useButton", m_useButton);
  f.Add("m_iconPlacement", m_iconPlacement);
}

InventoryService* ItemDescription::inventory() { return Item::inventory(); }

void ItemDescription::Start() {
  if (OvUIBtn* button = m_useButton.Get()) {
    button->GotClicked().Add(*this, &ItemDescription::HandleUseButtonClicked);
    // Remembered so that OnDestroy removes the handler from the button it was added to, even if
    // m_useButton has changed by then.
    m_subscribedButton = m_useButton;
  }
}

void ItemDescription::OnDestroy() {
  if (OvUIBtn* button = m_subscribedButton.Get())
    button->GotClicked().Remove(*this, &ItemDescription::HandleUseButtonClicked);
  m_subscribedButton = {};
}

void ItemDescription::HandleUseButtonClicked(EventSender, const EventArgs&) { DispatchUseButtonClicked(); }

void ItemDescription::DispatchUseButtonClicked() { m_UseButtonClicked.Invoke(m_item); }

void ItemDescription::WarnNoButton(std::string_view what, std::string_view value) const {
  const std::string stamp = "[" + EngineTimeText() + "] ";
  // An empty value picks the wording for listening to an event, any other the wording for setting
  // a property. On an object named Panel, ".buttonIsHidden" with "true" reads "setting
  // Panel.buttonIsHidden = true does nothing".
  if (value.empty()) {
    engine::Log::Warning(stamp + "Listening to event " + Object().Name() + std::string(what) +
                             " does nothing because there is no button on this ItemDescription.",
                         &Object());
  } else {
    engine::Log::Warning(stamp + "setting " + Object().Name() + std::string(what) + " = " + std::string(value) +
                             " does nothing because there is no button on this ItemDescription.",
                         &Object());
  }
}

bool ItemDescription::buttonIsHidden() const {
  OvUIBtn* button = m_useButton.Get();
  // A missing button counts as hidden, so SetButtonIsHidden(false) without one warns and this
  // still returns true.
  return button == nullptr || !button->Object().ActiveSelf();
}

void ItemDescription::SetButtonIsHidden(bool hidden) {
  OvUIBtn* button = m_useButton.Get();
  if (button == nullptr) {
    WarnNoButton(".buttonIsHidden", hidden ? "true" : "false");
    return;
  }
  button->Object().SetActive(!hidden);
}

bool ItemDescription::buttonIsDeactive() const {
  OvUIBtn* button = m_useButton.Get();
  // Separate from being hidden: this looks at whether the control is enabled, not whether its
  // object is active. A missing button counts as deactive.
  return button == nullptr || !button->controlEnabled();
}

void ItemDescription::SetButtonIsDeactive(bool deactive) {
  OvUIBtn* button = m_useButton.Get();
  if (button == nullptr) {
    WarnNoButton(".buttonIsDeactive", deactive ? "true" : "false");
    return;
  }
  button->SetControlEnabled(!deactive);
}

void ItemDescription::Show(const ItemPtr& item) {
  // The item is dereferenced below without a check, so callers must rule out null first. Storing
  // it here keeps the item a click announces the same as the one on screen.
  m_item = item;
  if (OvUITxt* name = m_itemName.Get()) name->SetText(item->name());
  if (OvUITxt* description = m_itemDescription.Get()) description->SetText(item->description());
  if (LoaderPlacement* icon = m_iconPlacement.Get()) icon->Load(item->icon());
}

void ItemDescription::UpdateDescription(const ItemPtr& item) {
  // With no item the panel is left as it was, and m_item still holds the item shown before.
  if (item == nullptr) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + Object().Name() + " was asked to describe no item.", &Object());
    return;
  }
  engine::Log::Info("[" + EngineTimeText() + "] Displaying description for " + item->name() + ".");
  Show(item);
}

void ItemDescription::UpdateDescription(const ItemPtr& item, std::string_view buttonText) {
  if (item == nullptr) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + Object().Name() + " was asked to describe no item.", &Object());
    return;
  }
  engine::Log::Info("[" + EngineTimeText() + "] Displaying description for " + item->name() +
                    ". Button text: " + std::string(buttonText));
  Show(item);
  if (OvUIBtn* button = m_useButton.Get()) {
    engine::Log::Warning("[" + EngineTimeText() + "] ItemDescription's button should be depreciated.", &Object());
    // The text is used as given, not looked up as an id, and the button is enabled again in case
    // DisplayError had turned it off.
    button->SetText(buttonText);
    button->SetControlEnabled(true);
  }
}

void ItemDescription::DisplayError(std::string_view titleId, std::string_view errorMessageId,
                                   std::string_view buttonText) {
  if (OvUITxt* name = m_itemName.Get()) name->SetText(Localised(titleId));
  if (OvUITxt* description = m_itemDescription.Get()) description->SetText(Localised(errorMessageId));
  if (OvUIBtn* button = m_useButton.Get()) {
    button->SetText(buttonText);
    // An error has nothing to use, so the button is turned off; m_item is not cleared. Only the
    // UpdateDescription that takes a button text turns it on again; the one without leaves it off
    // until SetButtonIsDeactive(false) is called.
    button->SetControlEnabled(false);
  }
  if (LoaderPlacement* icon = m_iconPlacement.Get()) icon->Clear();
}

}  // namespace game
