/*
 * Shows the description of the model's consumable and closes the menu from its okay button. Go
 * passes the item to the view's description widget, while binding and unbinding attach and detach
 * the click handler. The handler does not touch the view: it raises a close command for this menu
 * on the event bus.
 */
#include "menus/ingame/consumable_used_presenter.h"

#include "economy/items/consumable.h"
#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/mvp/mvp_text.h"
#include "menus/items/item_description.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void ConsumableUsedPresenter::Go() {
  ConsumableUsedView* view = GetView();
  if (view == nullptr) return;
  ConsumableModel* model = GetModel();
  // A model without an item counts as no model: the warning is logged and the description widget
  // keeps its content.
  if (model == nullptr || model->item == nullptr) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + std::string(MENU_NAME) +
                             " opened without a consumable: it describes nothing",
                         &Object());
    return;
  }
  if (ItemDescription* description = view->m_itemDescription.Get()) description->UpdateDescription(model->item);
}

void ConsumableUsedPresenter::DoBind() {
  Base::DoBind();
  if (ConsumableUsedView* view = GetView()) {
    if (OvUIBtn* okay = view->m_okayButton.Get())
      okay->GotClicked().Add(*this, &ConsumableUsedPresenter::HandleOkayButtonClicked);
  }
}

void ConsumableUsedPresenter::DoUnbind() {
  // The click handler comes off before the base class unbinds.
  if (ConsumableUsedView* view = m_view.Get()) {
    if (OvUIBtn* okay = view->m_okayButton.Get())
      okay->GotClicked().Remove(*this, &ConsumableUsedPresenter::HandleOkayButtonClicked);
  }
  Base::DoUnbind();
}

void ConsumableUsedPresenter::HandleOkayButtonClicked(EventSender, const EventArgs&) {
  EventBus::instance().Raise(GuiEvent(MENU_NAME, GuiEvent::Command::CLOSE, true));
}

}  // namespace game
