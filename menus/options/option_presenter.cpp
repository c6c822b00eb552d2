/*
 * Runs the title's options panel: the selection on opening, the way back to the slot menu, and the
 * way to and from the credits. Which panel shows is held by the title presenter, and leaving by
 * cancel or button works only while it reports the options visible and no credits are showing.
 * Opening the credits hides the options and hands over a callback that shows them again and
 * reselects the credits button.
 */
#include "menus/options/option_presenter.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "framework/mvp/mb_presenter.h"
#include "input/buttons/button_input.h"
#include "menus/credits/credits_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"

namespace game {

void OptionPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_startsSelected", m_startsSelected);
  f.Add("m_filePresenter", m_filePresenter);
  f.Add("m_scenePresenter", m_scenePresenter);
  f.Add("m_creditsPresenter", m_creditsPresenter);
  f.Add("m_menuSelectedSfx", m_menuSelectedSfx);
  f.Add("m_menuBackSfx", m_menuBackSfx);
}

void OptionPresenter::Go() {
  Base::Go();
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetFriendsVisible(false);
  OvUIButtonKeys::Select(m_startsSelected.Get());
}

void OptionPresenter::DoBind() {
  Base::DoBind();
  OptionView* view = GetView();
  if (OvUIBtn* credits = view != nullptr ? view->m_creditsButton.Get() : nullptr)
    credits->GotClicked().Add(*this, &OptionPresenter::OnCreditsButton);
}

// Removes the same object and method pair that DoBind added, before the base unbinds; the two must
// stay matched.
void OptionPresenter::DoUnbind() {
  OptionView* view = m_view.Get();
  if (OvUIBtn* credits = view != nullptr ? view->m_creditsButton.Get() : nullptr)
    credits->GotClicked().Remove(*this, &OptionPresenter::OnCreditsButton);
  Base::DoUnbind();
}

// Without a credits presenter the title presenter's flag decides, and with neither the credits
// count as not showing.
bool OptionPresenter::CreditsShowing() const {
  // The credits panel sets the flag itself, so its own title presenter is the one to ask.
  if (CreditsPresenter* credits = m_creditsPresenter.Get()) return credits->isVisible();
  const TitleScenePresenter* title = m_scenePresenter.Get();
  return title != nullptr && title->creditsVisible();
}

void OptionPresenter::Update() {
  const TitleScenePresenter* title = m_scenePresenter.Get();
  if (title == nullptr || !title->optionsVisible() || CreditsShowing()) return;
  if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) ExitOptions();
}

// Repeats Update's checks because the panel's button calls this directly, without passing through
// Update.
void OptionPresenter::ExitOptions() {
  TitleScenePresenter* title = m_scenePresenter.Get();
  if (title == nullptr || !title->optionsVisible() || CreditsShowing()) return;
  if (m_menuBackSfx) AudioManager::PlayOneShot(m_menuBackSfx);
  OvUIButtonKeys::ClearSelection();
  title->SetOptionsVisible(false);
  title->SetFilesVisible(true);
  title->SetCreditsVisible(false);
  title->SetFriendsVisible(false);
  // Restarted only after the panels are switched, so the slot menu begins with its own panel
  // already set to show.
  if (MBPresenter* files = m_filePresenter.Get()) files->ResetBindGo();
}

void OptionPresenter::HandleCreditsClicked() {
  // A further click while the credits run must not call Play again.
  if (CreditsShowing()) return;
  if (m_menuSelectedSfx) AudioManager::PlayOneShot(m_menuSelectedSfx);
  OvUIButtonKeys::ClearSelection();
  if (TitleScenePresenter* title = m_scenePresenter.Get()) {
    title->SetOptionsVisible(false);
    title->SetFilesVisible(false);
  }
  if (CreditsPresenter* credits = m_creditsPresenter.Get())
    credits->Play([self = engine::Ref<OptionPresenter>(this)] {
      // The callback may run long after the click, so it holds a Ref and looks the presenter up
      // again; if that is gone by then, nothing happens.
      if (OptionPresenter* options = self.Get()) options->ReselectCreditsButton();
    });
}

void OptionPresenter::ReselectCreditsButton() {
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetOptionsVisible(true);
  OptionView* view = GetView();
  if (OvUIBtn* credits = view != nullptr ? view->m_creditsButton.Get() : nullptr)
    OvUIButtonKeys::Select(credits);
}

}  // namespace game
