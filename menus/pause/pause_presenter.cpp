/*
 * Drives the pause menu: it announces the pause, switches between the main, confirm, settings and
 * resize pages, and closes the menu or leaves the level. Go opens the menu, Update reads Start and
 * Cancel, and the button handlers lead to the Show functions, which set all four page flags so
 * that one page remains. CloseMenu resumes the game at once but asks for the menu's removal only
 * after a delay. Dialogue input and the virtual gamepad belong to the running game too, so both
 * are switched off on opening and restored on closing.
 */
#include "menus/pause/pause_presenter.h"

#include <memory>
#include <string>

#include "core/base/i_save_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "engine/render/animator.h"
#include "engine/ui/button_scale.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/touch/virtual_gamepad.h"
#include "menus/ingame/item_menu_model.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/loading_display.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"
#include "world/game_data_service.h"
#include "world/gameplay_manager.h"
#include "world/level/level_data.h"
#include "world/level/level_database.h"
#include "world/story/dialogue_manager.h"

namespace game {
namespace {

/// While the menu is up the dialogue box types nothing and reads no presses: the menu's own presses
/// must not move a conversation on, and a line must not run on unseen behind the menu.
void SetDialogueInput(bool active) {
  GameplayManager* manager = GameplayManager::instance();
  if (DialogueManager* dialogue = manager != nullptr ? manager->dialogueManager() : nullptr) dialogue->SetInputActive(active);
}

void SetGamepadActive(bool active) {
  if (VirtualGamepad* pad = VirtualGamepad::instance()) pad->Object().SetActive(active);
}

engine::Preferences& Prefs() { return engine::Engine::Current().Service<engine::Preferences>(); }

// Put before the log lines for quitting to the map, so each step can be matched to the frame it
// ran in.
std::string FramePrefix() { return std::to_string(engine::Time::frameCount()); }

void Select(engine::Component* c) {
  if (c != nullptr) OvUIButtonKeys::Select(c);
}

OvUIButtonKeys* KeysOf(OvUIBtn* button) {
  return button != nullptr ? button->Object().GetComponent<OvUIButtonKeys>() : nullptr;
}

/// A disabled button in the introduction level neither acts nor grows when pressed.
void DisableButton(OvUIBtn* button) {
  if (button == nullptr) return;
  button->SetControlEnabled(false);
  if (auto* scale = button->Object().GetComponent<engine::ui::ButtonScale>()) scale->SetEnabled(false);
}

}  // namespace

void PausePresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_settingsButton", m_settingsButton);
  f.Add("m_quitToDesktopButton", m_quitToDesktopButton);
  f.Add("m_adjustControlSchemeText", m_adjustControlSchemeText);
  f.Add("m_TouchControlLabel", m_TouchControlLabel);
  f.Add("m_defaultSettingsButton", m_defaultSettingsButton);
  f.Add("m_defaultResizeControlsButton", m_defaultResizeControlsButton);
}

// Compares the save's current level id with the title of the village world's level 0. A missing
// service, table or entry, or an empty id, counts as being elsewhere, which leaves the map and
// inventory buttons in use.
bool PausePresenter::InIntroductionLevel() {
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return false;
  ISaveService* save = locator->GetService<ISaveService>().Get();
  GameDataService* data = locator->GetService<GameDataService>().Get();
  LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (save == nullptr || table == nullptr) return false;
  const std::string& id = save->levelData().currentLevelId;
  if (id.empty()) return false;
  const LevelData* intro = table->GetLevelData(WorldType::village, 0);
  return intro != nullptr && intro->title() == id;
}

// Each Add here has its Remove in DoUnbind, so a new button needs both. The quit button uses
// Clicked, whose handler takes no arguments, and must be removed through Clicked as well.
void PausePresenter::DoBind() {
  Base::DoBind();
  if (PauseView* view = GetView()) {
    if (OvUIBtn* b = view->m_resumeButton.Get()) b->GotClicked().Add(*this, &PausePresenter::HandleResumeClicked);
    if (OvUIBtn* b = view->m_mapButton.Get()) b->GotClicked().Add(*this, &PausePresenter::HandleMapClicked);
    if (OvUIBtn* b = view->m_inventoryButton.Get()) b->GotClicked().Add(*this, &PausePresenter::HandleInventoryClicked);
    if (OvUIBtn* b = view->m_confirmButton.Get()) b->GotClicked().Add(*this, &PausePresenter::HandleConfirmClicked);
    if (OvUIBtn* b = view->m_cancelButton.Get()) b->GotClicked().Add(*this, &PausePresenter::HandleCancelClicked);
  }
  if (OvUIBtn* b = m_settingsButton.Get()) b->GotClicked().Add(*this, &PausePresenter::HandleSettingsClicked);
  if (OvUIBtn* b = m_quitToDesktopButton.Get()) b->Clicked().Add(*this, &PausePresenter::HandleQuitClicked);
  // Shows the stored control scheme from the start; later toggles refresh the label themselves.
  UpdateTouchControlLabel();
}

void PausePresenter::DoUnbind() {
  if (PauseView* view = m_view.Get()) {
    if (OvUIBtn* b = view->m_resumeButton.Get()) b->GotClicked().Remove(*this, &PausePresenter::HandleResumeClicked);
    if (OvUIBtn* b = view->m_mapButton.Get()) b->GotClicked().Remove(*this, &PausePresenter::HandleMapClicked);
    if (OvUIBtn* b = view->m_inventoryButton.Get())
      b->GotClicked().Remove(*this, &PausePresenter::HandleInventoryClicked);
    if (OvUIBtn* b = view->m_confirmButton.Get()) b->GotClicked().Remove(*this, &PausePresenter::HandleConfirmClicked);
    if (OvUIBtn* b = view->m_cancelButton.Get()) b->GotClicked().Remove(*this, &PausePresenter::HandleCancelClicked);
  }
  if (OvUIBtn* b = m_settingsButton.Get()) b->GotClicked().Remove(*this, &PausePresenter::HandleSettingsClicked);
  if (OvUIBtn* b = m_quitToDesktopButton.Get()) b->Clicked().Remove(*this, &PausePresenter::HandleQuitClicked);
  Base::DoUnbind();
}

void PausePresenter::Go() {
  // CloseMenu leaves the component disabled, so a reopened menu must be enabled here before Update
  // can read input again.
  SetEnabled(true);
  if (GetModel() == nullptr) SetModel(std::make_shared<PauseModel>());
  m_openedFrame = engine::Time::frameCount();
  engine::Log::Info("Pause menu: the game is paused");
  EventBus::instance().Raise(PauseEvent(true, true));
  ShowMainPage();
  SetDialogueInput(false);
  if (PauseView* view = GetView()) Select(view->m_resumeButton.Get());
}

void PausePresenter::Update() {
  if (!isBound()) return;
  // HandleConfirmClicked leaves the component enabled, so this check keeps presses from acting
  // while the next place loads.
  if (const LoadingDisplay* loading = LoadingDisplay::instance(); loading != nullptr && loading->IsCurrentlyLoading())
    return;
  // A menu opened during this frame's physics step would otherwise see the very press that opened it.
  if (engine::Time::frameCount() == m_openedFrame) return;
  // Escape is both Start and Cancel: Start is read first, so one press closes once.
  if (ButtonInput::GetButtonDown(ButtonCode::Start)) {
    PlayBack();
    CloseMenu();
  } else if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) {
    PlayBack();
    // Cancel goes back one step: from resize to settings, from confirm or settings to the main
    // page, and from the main page out of the menu. Resize has its own branch because leaving it
    // must also save the pad's layout.
    if (resizeControlsVisible()) OnCancelResizeControlsButtonClicked();
    else if (confirmVisible() || settingsVisible()) ShowMainPage();
    else CloseMenu();
  }
}

void PausePresenter::OnEnable() { SetGamepadActive(false); }

// HandleConfirmClicked does not give the dialogue its input back; that happens here, whichever way
// the component gets disabled.
void PausePresenter::OnDisable() { SetDialogueInput(true); }

// Reads the flag from the view's animator, with no copy kept here. Without a view or animator it
// reads as false, and SetBool drops the write.
bool PausePresenter::GetBool(const char* name) {
  PauseView* view = GetView();
  engine::Animator* animator = view != nullptr ? view->m_guiAnimator.Get() : nullptr;
  return animator != nullptr && animator->GetBool(name);
}

void PausePresenter::SetBool(const char* name, bool value) {
  PauseView* view = GetView();
  if (engine::Animator* animator = view != nullptr ? view->m_guiAnimator.Get() : nullptr) animator->SetBool(name, value);
}

void PausePresenter::PlaySelect() {
  if (PauseView* view = GetView(); view != nullptr && view->m_menuSelectedSfx) AudioManager::PlayOneShot(view->m_menuSelectedSfx);
}

void PausePresenter::PlayBack() {
  if (PauseView* view = GetView(); view != nullptr && view->m_menuBackSfx) AudioManager::PlayOneShot(view->m_menuBackSfx);
}

void PausePresenter::ShowMainPage() {
  // Backing out of the confirm page also forgets which exit was asked for; ShowConfirmPage sets it
  // anew.
  m_quittingToDesktop = false;
  SetMainMenuVisible(true);
  SetConfirmVisible(false);
  SetSettingsVisible(false);
  SetResizeControlsVisible(false);
  PauseView* view = GetView();
  if (view != nullptr) Select(view->m_resumeButton.Get());
  // Worked out again on each return to the main page and kept, because the map and inventory
  // handlers refuse clicks by this flag.
  m_inIntroductionLevel = InIntroductionLevel();
  if (m_inIntroductionLevel) AdjustForIntroductionLevel();
}

// Takes the map and inventory buttons out of use and links the key selection around them: down
// leads from resume to settings to quit, and up leads back the same way. Without these links the
// selection could land on a disabled button. Resume's up link and quit's down link stay as they
// were.
void PausePresenter::AdjustForIntroductionLevel() {
  PauseView* view = GetView();
  if (view == nullptr) return;
  DisableButton(view->m_mapButton.Get());
  DisableButton(view->m_inventoryButton.Get());
  OvUIButtonKeys* resume = KeysOf(view->m_resumeButton.Get());
  OvUIButtonKeys* settings = KeysOf(m_settingsButton.Get());
  OvUIButtonKeys* quit = KeysOf(m_quitToDesktopButton.Get());
  if (resume != nullptr) resume->SetSelectOnDown(settings);
  if (settings != nullptr) {
    settings->SetSelectOnUp(resume);
    settings->SetSelectOnDown(quit);
  }
  if (quit != nullptr) quit->SetSelectOnUp(settings);
}

// One page serves both exits, and the stored argument tells HandleConfirmClicked which to take.
// The selection starts on cancel, so pressing again without moving returns to the main page
// instead of quitting.
void PausePresenter::ShowConfirmPage(bool quittingToDesktop) {
  m_quittingToDesktop = quittingToDesktop;
  SetConfirmVisible(true);
  SetMainMenuVisible(false);
  SetSettingsVisible(false);
  SetResizeControlsVisible(false);
  if (PauseView* view = GetView()) Select(view->m_cancelButton.Get());
}

void PausePresenter::ShowSettingsPage() {
  SetSettingsVisible(true);
  SetMainMenuVisible(false);
  SetConfirmVisible(false);
  SetResizeControlsVisible(false);
  // Moves the selection off the main page, whose buttons have just been hidden.
  Select(m_defaultSettingsButton.Get());
}

void PausePresenter::CloseMenu() {
  engine::Log::Info("Pause menu: the game resumes");
  EventBus::instance().Raise(PauseEvent(false, true));
  OvUIButtonKeys::ClearSelection();
  SetMainMenuVisible(false);
  SetConfirmVisible(false);
  SetSettingsVisible(false);
  SetResizeControlsVisible(false);
  // This routine is the only place here that asks for the menu to be closed. It must keep running
  // after the component is disabled below, or the request would not go out.
  StartRoutine(RequestCloseLater(), "RequestClose");
  SetDialogueInput(true);
  // No input is read twice while the close request waits.
  SetEnabled(false);
  // Undoes OnEnable, which hid the pad; OnDisable restores only the dialogue input.
  SetGamepadActive(true);
}

engine::Routine PausePresenter::RequestCloseLater() {
  co_await engine::Seconds(CLOSE_DELAY);
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::CLOSE, true));
}

void PausePresenter::HandleResumeClicked(EventSender, const EventArgs&) { CloseMenu(); }

void PausePresenter::HandleMapClicked(EventSender, const EventArgs&) {
  // The button's control is already disabled in this level; the flag also stops a click that
  // reaches the handler another way.
  if (m_inIntroductionLevel) return;
  PlaySelect();
  ShowConfirmPage(false);
}

void PausePresenter::HandleQuitClicked() {
  PlaySelect();
  ShowConfirmPage(true);
}

void PausePresenter::HandleCancelClicked(EventSender, const EventArgs&) { ShowMainPage(); }

// Both exits put up the loading display, clear the selection and hide all four pages before the
// change of place is requested. The flag set by ShowConfirmPage then picks the destination.
void PausePresenter::HandleConfirmClicked(EventSender, const EventArgs&) {
  if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(true);
  OvUIButtonKeys::ClearSelection();
  SetMainMenuVisible(false);
  SetConfirmVisible(false);
  SetSettingsVisible(false);
  SetResizeControlsVisible(false);
  if (m_quittingToDesktop) {
    // Despite the flag's name, this exit leads to the title place and does not end the program.
    AppController::GoToPlaceAsync(PixelPlaces::TITLE());
    return;
  }
  engine::Log::Info(FramePrefix() + " Pause will quit to map.");
  // Raised before the change of place is requested, so listeners hear of the exit first; the title
  // exit above returns without raising it.
  EventBus::instance().Raise(QuitToMapEvent());
  engine::Log::Info(FramePrefix() + " Pause announced that it is quiting to map. Now about to start changing places.");
  AppController::GoToPlaceAsync(PixelPlaces::MAP());
  engine::Log::Info(FramePrefix() + " Pause has GoToPlaced.");
}

void PausePresenter::HandleInventoryClicked(EventSender, const EventArgs&) {
  if (m_inIntroductionLevel) return;
  PlaySelect();
  const auto model = std::make_shared<ItemMenuModel>();
  // The event carries a raw pointer while the local shared pointer owns the model, so this handler
  // keeps the model alive only until it returns.
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::InventoryMenu, GuiEvent::Command::OPEN, model.get(), false));
}

void PausePresenter::HandleSettingsClicked(EventSender, const EventArgs&) {
  PlaySelect();
  ShowSettingsPage();
}

void PausePresenter::HandleSettingsBackClicked() {
  PlayBack();
  ShowMainPage();
}

// Tests the page first, so a call that comes while another page shows plays no sound and changes
// nothing.
void PausePresenter::GoBackFromSettings() {
  if (settingsVisible()) HandleSettingsBackClicked();
}

void PausePresenter::UpdateTouchControlLabel() {
  OvUITxt* scheme = m_adjustControlSchemeText.Get();
  OvUITxt* label = m_TouchControlLabel.Get();
  if (scheme == nullptr || label == nullptr) return;
  // Only a stored 1 means the stick. As 1 is also the default, a player who never chose sees
  // ANALOG STICK, while a stored 0 gives D-PAD.
  const bool stick = Prefs().GetInt(_controlKey, 1) == 1;
  scheme->SetText(stick ? "ANALOG STICK" : "D-PAD");
  label->SetText(stick ? "CURRENT CONTROLS: ANALOG STICK" : "CURRENT CONTROLS: D-PAD");
}

// A stored 1 becomes 0 and any other value becomes 1. The preference is written even without a
// pad, and it must be written before the label is updated, because the label reads it back.
void PausePresenter::OnToggleVirtualGamepadControlButtonClicked() {
  const int value = Prefs().GetInt(_controlKey, 1) == 1 ? 0 : 1;
  Prefs().SetInt(_controlKey, value);
  if (VirtualGamepad* pad = VirtualGamepad::instance()) pad->SetUsingJoystickControls(value == 1);
  UpdateTouchControlLabel();
}

void PausePresenter::OnResizeControlsButtonClicked() {
  SetResizeControlsVisible(true);
  SetSettingsVisible(false);
  if (VirtualGamepad* pad = VirtualGamepad::instance()) {
    // OnEnable hid the pad when the menu opened, so it has to be shown again for the player to
    // adjust it.
    pad->Object().SetActive(true);
    pad->SetResizingControls(true);
  }
  Select(m_defaultResizeControlsButton.Get());
}

// Going back from this page keeps the changes: the layout is saved, not reverted. Update calls
// this for the Cancel press too, so both ways out save alike.
void PausePresenter::OnCancelResizeControlsButtonClicked() {
  SetResizeControlsVisible(false);
  SetSettingsVisible(true);
  if (VirtualGamepad* pad = VirtualGamepad::instance()) {
    // The menu is still open on the settings page, so the pad is hidden again until CloseMenu
    // brings it back.
    pad->Object().SetActive(false);
    pad->SetResizingControls(false);
    pad->SaveButtonLayout();
  }
  Select(m_defaultSettingsButton.Get());
}

void PausePresenter::OnResetControlsButtonClicked() {
  if (VirtualGamepad* pad = VirtualGamepad::instance()) pad->ResetControls();
}

}  // namespace game
