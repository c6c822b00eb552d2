/*
 * Fills the question panel from its model and carries the clicks back to it. DoBind and DoUnbind
 * attach and detach the two click handlers, Go writes the texts and sets the highlight, and the
 * handlers pass true or false to SetResponse. The presenter keeps no answer of its own.
 */
#include "menus/yesno/yes_no_presenter.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/strings.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {
// Scripts ask in localisation keys ("TOWN_GHOST_Q_HEADER"); a text that is no key is shown as written.
std::string Shown(const std::string& text) {
  return engine::ui::Strings::Exists(text) ? engine::ui::Strings::Get(text) : text;
}
}  // namespace

void YesNoPresenter::Go() {
  YesNoView* view = GetView();
  if (view == nullptr) return;
  IYesNoModel* model = GetModel();
  // A missing model is not fatal: the labels are emptied, so no earlier question stays on show,
  // and No is still selected.
  if (model == nullptr) engine::Log::Warning("YesNoMenu opened without a yes-or-no model: it answers nothing");
  if (OvUITxt* header = view->m_headerLabel.Get()) header->SetText(model != nullptr ? Shown(model->headerText()) : "");
  if (OvUITxt* message = view->m_messageLabel.Get()) message->SetText(model != nullptr ? Shown(model->messageText()) : "");
  if (OvUIBtn* no = view->m_noButton.Get()) OvUIButtonKeys::Select(no);
}

void YesNoPresenter::DoBind() {
  Base::DoBind();
  if (YesNoView* view = GetView()) {
    if (OvUIBtn* yes = view->m_yesButton.Get()) yes->GotClicked().Add(*this, &YesNoPresenter::HandleYes);
    if (OvUIBtn* no = view->m_noButton.Get()) no->GotClicked().Add(*this, &YesNoPresenter::HandleNo);
  }
}

// Mirrors DoBind in reverse: the handlers come off first and the base unbinds last. Each Add needs
// its matching Remove here.
void YesNoPresenter::DoUnbind() {
  if (YesNoView* view = m_view.Get()) {
    if (OvUIBtn* yes = view->m_yesButton.Get()) yes->GotClicked().Remove(*this, &YesNoPresenter::HandleYes);
    if (OvUIBtn* no = view->m_noButton.Get()) no->GotClicked().Remove(*this, &YesNoPresenter::HandleNo);
  }
  Base::DoUnbind();
}

// The model is looked up at the click, so without one the click is ignored.
void YesNoPresenter::HandleYes(EventSender, const EventArgs&) {
  if (IYesNoModel* model = GetModel()) model->SetResponse(true);
}

void YesNoPresenter::HandleNo(EventSender, const EventArgs&) {
  if (IYesNoModel* model = GetModel()) model->SetResponse(false);
}

}  // namespace game
