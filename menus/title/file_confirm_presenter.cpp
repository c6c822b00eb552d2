/*
 * Runs a yes/no panel: binding listens to its two buttons, Go arms it, and each way out gives the
 * model one boolean through AnnounceResponse. The cancel button and the Cancel key share one path,
 * and m_active gates only the key.
 */
#include "menus/title/file_confirm_presenter.h"

#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"

namespace game {

void FileConfirmPresenter::DoBind() {
  Base::DoBind();
  if (FileConfirmView* view = GetView()) {
    if (OvUIBtn* b = view->m_confirmButton.Get())
      b->GotClicked().Add(*this, &FileConfirmPresenter::HandleConfirmClicked);
    if (OvUIBtn* b = view->m_cancelButton.Get()) b->GotClicked().Add(*this, &FileConfirmPresenter::HandleCancelClicked);
  }
}

// Undoes DoBind in reverse, own handlers first and the base last.
void FileConfirmPresenter::DoUnbind() {
  if (FileConfirmView* view = m_view.Get()) {
    if (OvUIBtn* b = view->m_confirmButton.Get())
      b->GotClicked().Remove(*this, &FileConfirmPresenter::HandleConfirmClicked);
    if (OvUIBtn* b = view->m_cancelButton.Get())
      b->GotClicked().Remove(*this, &FileConfirmPresenter::HandleCancelClicked);
  }
  Base::DoUnbind();
}

void FileConfirmPresenter::Go() {
  Base::Go();
  // The selection starts on cancel, so answering yes takes a deliberate move.
  if (FileConfirmView* view = GetView())
    if (OvUIBtn* cancel = view->m_cancelButton.Get()) OvUIButtonKeys::Select(cancel);
  m_active = true;
}

void FileConfirmPresenter::Update() {
  // Without m_active the key would send an answer when no question is open.
  if (m_active && ButtonInput::GetButtonDown(ButtonCode::Cancel)) Cancel();
}

void FileConfirmPresenter::Cancel() {
  if (FileConfirmView* view = GetView(); view != nullptr && view->m_menuBackSfx)
    AudioManager::PlayOneShot(view->m_menuBackSfx);
  // Cleared before the model is told, so a response that calls Go again leaves the panel armed.
  m_active = false;
  if (IFileConfirmModel* model = GetModel()) model->AnnounceResponse(false);
}

void FileConfirmPresenter::HandleConfirmClicked(EventSender, const EventArgs&) {
  if (IFileConfirmModel* model = GetModel()) model->AnnounceResponse(true);
  m_active = false;
}

void FileConfirmPresenter::HandleCancelClicked(EventSender, const EventArgs&) { Cancel(); }

}  // namespace game
