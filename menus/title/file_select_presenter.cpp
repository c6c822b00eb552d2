/*
 * Runs the title's save slot menu: it makes the slot buttons, fills them from the save service,
 * and carries out load, copy and delete. A slot click opens either the sub menu or a yes/no
 * question, and m_currentAction remembers what is being asked, so HandleYesClick and GoBack know
 * what an answer means. The sub menu, the question box and copy mode are switched through bools on
 * the title's animator. GoAgain is the common way back to the top level. A confirmed load runs as
 * a routine that closes the menu in steps, fades the scrim and changes place.
 */
#include "menus/title/file_select_presenter.h"

#include <string>
#include <vector>

#include "economy/save/save_service.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/ui/grid.h"
#include "engine/ui/strings.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "menus/title/file_button.h"
#include "menus/title/title_scene_presenter.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/music_service.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/scrim.h"

namespace game {

namespace {

void Select(engine::Component* c) {
  if (c != nullptr) OvUIButtonKeys::Select(c);
}

// Gives null for a missing button as well as for one without key navigation, so callers need a
// single test.
OvUIButtonKeys* KeysOf(OvUIBtn* button) {
  return button != nullptr ? button->Object().GetComponent<OvUIButtonKeys>() : nullptr;
}

void SetCollider(OvUIBtn* button, bool enabled) {
  if (button == nullptr) return;
  if (engine::Collider* collider = button->Object().GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

std::string RealTimeText() { return std::to_string(engine::Time::realTime()); }

}  // namespace

void FileSelectPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_scenePresenter", m_scenePresenter);
  f.Add("m_scrim", m_scrim);
  f.Add("m_startSfx", m_startSfx);
}

// Reads as false when the view or its animator is missing.
bool FileSelectPresenter::Flag(const char* name) const {
  const FileSelectView* view = m_view.Get();
  engine::Animator* animator = view != nullptr ? view->titleAnimator.Get() : nullptr;
  return animator != nullptr && animator->GetBool(name);
}

void FileSelectPresenter::SetFlag(const char* name, bool value) {
  FileSelectView* view = GetView();
  if (engine::Animator* animator = view != nullptr ? view->titleAnimator.Get() : nullptr) animator->SetBool(name, value);
}

// Without a title presenter the menu counts as hidden, so Update, GoBack and GoToOptions do
// nothing.
bool FileSelectPresenter::MenuShows() const {
  const TitleScenePresenter* title = m_scenePresenter.Get();
  return title != nullptr && title->filesVisible();
}

void FileSelectPresenter::SetSubMenuVisible(bool value) {
  if (subMenuVisible() != value) SetFlag(_fileSubMenuAnimatorKey, value);
}

// Shows or hides the question box and makes everything behind it unclickable while it is up. The
// yes and no buttons are left alone. A call that changes nothing returns before it touches a
// collider.
void FileSelectPresenter::SetConfirmVisible(bool value) {
  if (confirmVisible() == value) return;
  SetFlag(_confirmAnimatorKey, value);
  const bool clickable = !value;
  if (FileSelectView* view = GetView()) {
    SetCollider(view->selectButton.Get(), clickable);
    SetCollider(view->copyButton.Get(), clickable);
    SetCollider(view->deleteButton.Get(), clickable);
  }
  // Hiding the box turns on every slot's collider, also that of a copy source, so copy mode has to
  // be set up again afterwards.
  for (const engine::Ref<FileButton>& b : m_fileButtons)
    if (FileButton* button = b.Get()) button->SetColliderEnabled(clickable);
}

int FileSelectPresenter::GetIndex(const FileButton* button) const {
  // The null test matters: a slot that was never made also reads as null and would otherwise
  // match.
  if (button == nullptr || !m_haveButtons) return -1;
  for (int i = 0; i < FILE_COUNT; ++i)
    if (m_fileButtons[i].Get() == button) return i;
  return -1;
}

// Gives null for an index out of range as well as for a slot that is gone, so callers test only
// the pointer.
FileButton* FileSelectPresenter::fileButton(int index) const {
  return index >= 0 && index < FILE_COUNT ? m_fileButtons[index].Get() : nullptr;
}

void FileSelectPresenter::PlaySelect() {
  if (FileSelectView* view = GetView(); view != nullptr && view->m_menuSelectSfx)
    AudioManager::PlayOneShot(view->m_menuSelectSfx);
}

void FileSelectPresenter::PlayBack() {
  if (FileSelectView* view = GetView(); view != nullptr && view->m_menuBackSfx)
    AudioManager::PlayOneShot(view->m_menuBackSfx);
}

void FileSelectPresenter::ClearHighlightOverrides() {
  for (const engine::Ref<FileButton>& b : m_fileButtons)
    if (FileButton* button = b.Get())
      if (OvUIButtonKeys* keys = button->buttonKeys.Get()) keys->SetHighlightOverride(false);
}

void FileSelectPresenter::SelectSlot(int index) {
  if (FileButton* button = fileButton(index)) OvUIButtonKeys::SetSelectedObject(button->buttonKeys.Get());
}

void FileSelectPresenter::DoBind() {
  Base::DoBind();
  if (FileSelectView* view = GetView()) {
    if (OvUIBtn* b = view->selectButton.Get()) b->GotClicked().Add(*this, &FileSelectPresenter::HandleFileSelectedClick);
    if (OvUIBtn* b = view->copyButton.Get()) b->GotClicked().Add(*this, &FileSelectPresenter::HandleFileCopyClick);
    if (OvUIBtn* b = view->deleteButton.Get()) b->GotClicked().Add(*this, &FileSelectPresenter::HandleFileDeleteClick);
    if (OvUIBtn* b = view->noButton.Get()) b->GotClicked().Add(*this, &FileSelectPresenter::HandleNoClick);
    if (OvUIBtn* b = view->yesButton.Get()) b->GotClicked().Add(*this, &FileSelectPresenter::HandleYesClick);
  }
  // The slots must exist before the loop below can listen to their clicks.
  InstantiateSavedGameButtons();
  SetUpButtonKeys();
  for (const engine::Ref<FileButton>& b : m_fileButtons)
    if (FileButton* button = b.Get()) button->Clicked().Add(*this, &FileSelectPresenter::HandleFileClicked);
}

void FileSelectPresenter::DoUnbind() {
  if (FileSelectView* view = m_view.Get()) {
    if (OvUIBtn* b = view->selectButton.Get())
      b->GotClicked().Remove(*this, &FileSelectPresenter::HandleFileSelectedClick);
    if (OvUIBtn* b = view->copyButton.Get()) b->GotClicked().Remove(*this, &FileSelectPresenter::HandleFileCopyClick);
    if (OvUIBtn* b = view->deleteButton.Get())
      b->GotClicked().Remove(*this, &FileSelectPresenter::HandleFileDeleteClick);
    if (OvUIBtn* b = view->noButton.Get()) b->GotClicked().Remove(*this, &FileSelectPresenter::HandleNoClick);
    if (OvUIBtn* b = view->yesButton.Get()) b->GotClicked().Remove(*this, &FileSelectPresenter::HandleYesClick);
  }
  if (m_haveButtons)
    for (const engine::Ref<FileButton>& b : m_fileButtons)
      if (FileButton* button = b.Get()) button->Clicked().Remove(*this, &FileSelectPresenter::HandleFileClicked);
  Base::DoUnbind();
}

void FileSelectPresenter::Go() {
  // Holds input back until Update has seen a later frame, so the press that opened the menu does
  // not also act inside it.
  m_readyForInput = false;
  m_startFrame = engine::Time::frameCount();
  InstantiateSavedGameButtons();
  GoAgain();
  Base::Go();
}

// Makes only the slots that are missing and keeps the live ones, so both DoBind and Go can call
// it. Names, parents and transforms are then set again for all of them.
void FileSelectPresenter::InstantiateSavedGameButtons() {
  // Go calls GoAgain after this, so a fresh start selects the first slot, while a plain GoAgain
  // returns to the slot last used.
  m_selectedFileIndex = 0;
  FileSelectView* view = GetView();
  if (view == nullptr || !view->m_fileButtonTemplate) return;
  engine::ui::Grid* grid = view->m_fileButtonGrid.Get();
  const bool first = !m_haveButtons;
  m_haveButtons = true;
  for (int i = 0; i < FILE_COUNT; ++i) {
    if (m_fileButtons[i].Get() != nullptr) continue;
    engine::SceneObject* o = engine::Instantiate(view->m_fileButtonTemplate, grid != nullptr ? &grid->Object() : nullptr);
    FileButton* button = o != nullptr ? o->GetComponent<FileButton>() : nullptr;
    if (button == nullptr) {
      engine::Log::Error("FileSelectPresenter: the slot template " + view->m_fileButtonTemplate.Path() +
                         " has no FileButton");
      // An instance without a FileButton is removed rather than left in the grid; its place stays
      // null and is tried again on the next call.
      if (o != nullptr) engine::Destroy(*o);
      continue;
    }
    // Needed at once, since sortingOrder below reads the panel and the key setup reads buttonKeys,
    // perhaps before the slot's Awake has run.
    button->FindParts();
    m_fileButtons[i] = button;
    // Taken once from a fresh first slot, before copy mode can change its order; GoAgain gives
    // this value back to every slot.
    if (first && i == 0) m_slotSortingOrder = button->sortingOrder();
  }
  for (int i = 0; i < FILE_COUNT; ++i) {
    FileButton* button = m_fileButtons[i].Get();
    if (button == nullptr) continue;
    engine::SceneObject& o = button->Object();
    std::string name = o.Name();
    // The marker is 7 characters long: "Slot(Clone)" at index 1 becomes "Slot1". On later calls it
    // is gone and the name stays as it is.
    if (const std::size_t at = name.find("(Clone)"); at != std::string::npos)
      name.replace(at, 7, std::to_string(i));
    o.SetName(name);
    if (grid != nullptr) o.GetTransform().SetParent(&grid->Object().GetTransform(), false);
    o.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    o.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (OvUIButtonKeys* keys = button->buttonKeys.Get()) keys->SetHighlightOverride(false);
  }
  if (grid != nullptr) {
    grid->Reposition();
    grid->SetRepositionNow(true);
  }
}

// Links the slots in a row, 0 to 1 to 2, without wrapping at the ends. It finishes by selecting
// slot 0, so a caller that wants another slot selects it afterwards, as GoAgain does.
void FileSelectPresenter::SetUpButtonKeys() {
  OvUIButtonKeys* keys[FILE_COUNT] = {};
  for (int i = 0; i < FILE_COUNT; ++i) keys[i] = m_fileButtons[i].Get() != nullptr ? m_fileButtons[i]->buttonKeys.Get() : nullptr;
  if (keys[0] != nullptr) {
    keys[0]->m_startsSelected = true;
    keys[0]->m_selectOnRight = keys[1];
    keys[0]->m_selectOnLeft = nullptr;
  }
  if (keys[1] != nullptr) {
    keys[1]->m_selectOnRight = keys[2];
    keys[1]->m_selectOnLeft = keys[0];
  }
  if (keys[2] != nullptr) {
    keys[2]->m_selectOnLeft = keys[1];
    keys[2]->m_selectOnRight = nullptr;
  }
  if (keys[0] != nullptr) OvUIButtonKeys::SetSelectedObject(keys[0]);
}

// Links the row without one slot, for copy mode. With slot 1 left out, right from slot 0 leads to
// slot 2 and left from 2 leads back to 0. The left-out slot keeps its own links, but none of the
// others leads to it.
void FileSelectPresenter::SetUpButtonKeys(int unselectableIndex) {
  std::vector<OvUIButtonKeys*> keys;
  for (int i = 0; i < FILE_COUNT; ++i)
    if (i != unselectableIndex && m_fileButtons[i].Get() != nullptr)
      if (OvUIButtonKeys* k = m_fileButtons[i]->buttonKeys.Get()) keys.push_back(k);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i]->m_selectOnLeft = i > 0 ? keys[i - 1] : nullptr;
    keys[i]->m_selectOnRight = i + 1 < keys.size() ? keys[i + 1] : nullptr;
    keys[i]->m_selectOnDown = nullptr;
  }
}

// Resets the menu to its top level: slots read again, sub menu, question and copy mode closed, no
// action pending. m_selectedFileIndex is kept, so the player lands on the slot they came from.
void FileSelectPresenter::GoAgain() {
  PlayBack();
  SetUpButtonKeys();
  ClearHighlightOverrides();
  // Follows SetUpButtonKeys, which has just moved the selection to slot 0.
  SelectSlot(m_selectedFileIndex);
  for (int i = 0; i < FILE_COUNT; ++i)
    if (FileButton* button = fileButton(i)) {
      DisplayFileInfo(*button, i);
      // Copy mode put the source below the scrim and out of the pointer's reach: the top level gives
      // every slot back, or a copy without a question would leave the source unclickable.
      button->SetSortingOrder(m_slotSortingOrder);
      button->SetColliderEnabled(true);
    }
  SetSubMenuVisible(false);
  SetConfirmVisible(false);
  SetFlag(_copyAnimatorKey, false);
  if (TitleScenePresenter* title = m_scenePresenter.Get()) {
    title->SetStartScreenVisible(false);
    title->SetFriendsVisible(false);
  }
  m_currentAction = FileAction::none;
}

// Slots count from 0 in the save service but from 1 on screen, so index 0 shows "1". Without a
// save service the slot shows as empty.
void FileSelectPresenter::DisplayFileInfo(FileButton& button, int index) {
  ServiceRef<SaveService> saves = SaveService::Find();
  if (!saves) {
    button.DisplayEmpty(index + 1);
    return;
  }
  const SaveFileSummary summary = saves->GetSaveFileSummary(index);
  // Tested before empty, so a file that cannot be read is not offered as a new game.
  if (summary.unreadable) button.DisplayDamaged(index + 1);
  else if (summary.empty) button.DisplayEmpty(index + 1);
  else
    button.DisplayInfo(index + 1, summary.zoneName, summary.villagersSaved, summary.maxHearts, summary.pixels,
                       summary.zone, summary.level);
}

void FileSelectPresenter::Update() {
  // While the menu is hidden the wait for input does not advance either.
  if (!MenuShows()) return;
  // A start earlier in this frame (by the title's Ok) does not count as the frame that passed.
  if (engine::Time::frameCount() == m_startFrame) return;
  // With Go in frame 100 and the menu showing, frame 100 is skipped, frame 101 only sets this
  // flag, and frame 102 is the first to read the buttons.
  if (!m_readyForInput) {
    m_readyForInput = true;
    return;
  }
  if (GetModel() == nullptr) {
    engine::Log::Info(std::to_string(engine::Time::frameCount()) + " Cannot find a FileSelectPresenter model.");
    return;
  }
  // Cancel wins when both buttons go down in the same frame.
  if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) {
    GoBack();
  } else {
    const TitleScenePresenter* title = m_scenePresenter.Get();
    const bool optionsShown = title != nullptr && title->optionsVisible();
    if (!optionsShown && ButtonInput::GetButtonDown(ButtonCode::Option)) GoToOptions();
  }
}

// Sets the text before the box shows. Callers then select the default answer themselves: yes for
// starting or loading, no for deleting or overwriting.
void FileSelectPresenter::OpenConfirm(const char* localKey) {
  if (FileSelectView* view = GetView()) view->SetConfirmWindowText(engine::ui::Strings::Get(localKey));
  SetConfirmVisible(true);
}

void FileSelectPresenter::OpenSubMenu() {
  SetSubMenuVisible(true);
  FileSelectView* view = GetView();
  if (view == nullptr) return;
  const FileButton* slot = fileButton(m_selectedFileIndex);
  const bool damaged = slot != nullptr && slot->isDamaged();
  OvUIBtn* buttons[] = {view->selectButton.Get(), view->copyButton.Get(), view->deleteButton.Get()};
  // All three buttons are set on every opening because the slots share them, and the last slot may
  // have left some disabled.
  if (buttons[0] != nullptr) buttons[0]->SetControlEnabled(!damaged);
  if (buttons[1] != nullptr) buttons[1]->SetControlEnabled(!damaged);
  if (buttons[2] != nullptr) buttons[2]->SetControlEnabled(true);
  // Up and down walk the buttons that act, so a damaged slot's menu holds Delete alone.
  std::vector<OvUIButtonKeys*> live;
  for (OvUIBtn* b : buttons)
    if (b != nullptr && b->controlEnabled())
      if (OvUIButtonKeys* keys = KeysOf(b)) live.push_back(keys);
  // Each live button links to its neighbours and the ends get null, so the list does not wrap. A
  // used slot gives select, copy, delete from top to bottom.
  for (std::size_t i = 0; i < live.size(); ++i) {
    live[i]->SetSelectOnUp(i > 0 ? live[i - 1] : nullptr);
    live[i]->SetSelectOnDown(i + 1 < live.size() ? live[i + 1] : nullptr);
  }
  Select(damaged ? static_cast<engine::Component*>(view->deleteButton.Get()) : view->selectButton.Get());
}

// In copy mode the clicked slot is the destination; otherwise it becomes the selected slot, and an
// empty one goes straight to the new game question while the others open the sub menu.
void FileSelectPresenter::HandleFileClicked(FileButton* button) {
  const int index = GetIndex(button);
  // A button that is not one of this menu's slots is ignored.
  if (index < 0) return;
  PlaySelect();
  ClearHighlightOverrides();
  if (OvUIButtonKeys* keys = button->buttonKeys.Get()) keys->SetHighlightOverride(true);
  if (m_currentAction == FileAction::copy) {
    m_copyDestinationIndex = index;
    // An empty destination is copied to without a question, as nothing is lost. A damaged slot
    // does not count as empty, so it gets the overwrite question below.
    if (button->isEmpty()) {
      if (IFileSelectModel* model = GetModel()) model->Copy(m_selectedFileIndex, m_copyDestinationIndex);
      RestartMenu();
      m_currentAction = FileAction::none;
      return;
    }
    // Set apart from copy so that yes performs the copy and GoBack returns to choosing a
    // destination.
    m_currentAction = FileAction::CopyConfirm;
    OpenConfirm(_overwriteLocalKey);
    if (FileSelectView* view = GetView()) Select(view->noButton.Get());
    return;
  }
  m_currentAction = FileAction::none;
  m_selectedFileIndex = index;
  if (button->isEmpty()) AskForNewGameConfirmation();
  else OpenSubMenu();
}

// With a model the presenter is started again on the same one; without one only the display is
// reset.
void FileSelectPresenter::RestartMenu() {
  if (GetModel() != nullptr) GoWith(m_model);
  else GoAgain();
}

void FileSelectPresenter::AskForNewGameConfirmation() {
  OpenConfirm(_startNewGameLocalKey);
  SetSubMenuVisible(false);
  if (FileSelectView* view = GetView()) Select(view->yesButton.Get());
  // The same action as loading a used slot: LoadGame serves both, and GoToNextScene later decides
  // by the slot's content where the game goes.
  m_currentAction = FileAction::select;
}

void FileSelectPresenter::HandleFileSelectedClick(EventSender, const EventArgs&) {
  const FileButton* slot = fileButton(m_selectedFileIndex);
  if (slot != nullptr && slot->isDamaged()) return;   // a damaged slot cannot be loaded
  PlaySelect();
  OpenConfirm(_loadThisSaveLocalKey);
  if (FileSelectView* view = GetView()) Select(view->yesButton.Get());
  m_currentAction = FileAction::select;
}

void FileSelectPresenter::HandleFileDeleteClick(EventSender, const EventArgs&) {
  PlaySelect();
  // Open to damaged slots too, since deleting is the one thing their sub menu offers.
  m_currentAction = FileAction::Delete;
  OpenConfirm(_deleteFileLocalKey);
  if (FileSelectView* view = GetView()) Select(view->noButton.Get());
}

void FileSelectPresenter::HandleFileCopyClick(EventSender, const EventArgs&) {
  const FileButton* slot = fileButton(m_selectedFileIndex);
  if (slot != nullptr && slot->isDamaged()) return;   // nothing to copy from a damaged slot
  PlaySelect();
  m_currentAction = FileAction::copy;
  SetFlag(_copyAnimatorKey, true);
  AskWhereToCopy(m_selectedFileIndex);
}

// Enters copy mode, or returns to it from the overwrite question. The source slot gets its own
// sorting order and loses its collider, and the others become the targets.
void FileSelectPresenter::AskWhereToCopy(int indexBehindScrim) {
  m_currentAction = FileAction::copy;
  ClearHighlightOverrides();
  engine::Log::Info(RealTimeText() + " Asking the player where to copy index " + std::to_string(indexBehindScrim) +
                    "to.");
  bool selected = false;
  for (int i = 0; i < FILE_COUNT; ++i) {
    FileButton* button = fileButton(i);
    if (button == nullptr) continue;
    const bool source = i == indexBehindScrim;
    button->SetSortingOrder(source ? COPY_SOURCE_SORTING_ORDER : COPY_TARGET_SORTING_ORDER);
    button->SetColliderEnabled(!source);
    // Selects the first slot that is not the source: slot 1 when copying from 0, slot 0 when
    // copying from 1 or 2.
    if (!source && !selected) {
      OvUIButtonKeys::SetSelectedObject(button->buttonKeys.Get());
      selected = true;
    }
  }
  SetUpButtonKeys(indexBehindScrim);
}

void FileSelectPresenter::HandleYesClick(EventSender, const EventArgs&) {
  PlaySelect();
  // Cleared for all actions. Delete and copy select a slot again below, while a load leaves
  // nothing selected as the menu closes.
  OvUIButtonKeys::ClearSelection();
  switch (m_currentAction) {
    case FileAction::select: LoadGame(m_selectedFileIndex); break;
    case FileAction::Delete:
      if (IFileSelectModel* model = GetModel()) model->Delete(m_selectedFileIndex);
      // GoAgain reads every slot's summary again, so it has to come after the delete.
      GoAgain();
      break;
    case FileAction::CopyConfirm: {
      if (IFileSelectModel* model = GetModel()) model->Copy(m_selectedFileIndex, m_copyDestinationIndex);
      // Selected only after the restart, because GoAgain selects m_selectedFileIndex, the source.
      // Copying slot 0 over slot 2 therefore ends on slot 2.
      const int destination = m_copyDestinationIndex;
      RestartMenu();
      m_currentAction = FileAction::none;
      SelectSlot(destination);
      break;
    }
    default: break;
  }
}

// No drops the whole action, also at the overwrite question, where GoBack would return to choosing
// a destination.
void FileSelectPresenter::HandleNoClick(EventSender, const EventArgs&) { GoAgain(); }

// Leaves an open question alone, whereas GoBack would close it.
void FileSelectPresenter::GoBackIfConfirmNotVisible() {
  if (!confirmVisible()) GoBack();
}

// Goes back one level: from the overwrite question to choosing a destination, from the sub menu,
// another question or copy mode to the top level, and from there to the start screen.
void FileSelectPresenter::GoBack() {
  // Repeats Update's conditions because GoBackIfConfirmNotVisible also leads here without passing
  // through them.
  if (!MenuShows() || !m_readyForInput || GetModel() == nullptr) return;
  if (subMenuVisible() || confirmVisible()) {
    if (m_currentAction == FileAction::CopyConfirm) {
      ClearHighlightOverrides();
      // Comes before AskWhereToCopy, since closing the box turns every slot's collider on and the
      // source's must go off again.
      SetConfirmVisible(false);
      AskWhereToCopy(m_selectedFileIndex);
      // Comes last because AskWhereToCopy selects the first possible target, not the one the
      // player had picked.
      SelectSlot(m_copyDestinationIndex);
    } else {
      GoAgain();
    }
    return;
  }
  switch (m_currentAction) {
    case FileAction::copy: GoAgain(); break;
    case FileAction::Delete:
      engine::Log::Info(std::string("confirmVisible: ") + (confirmVisible() ? "True" : "False"));
      m_currentAction = FileAction::none;
      OvUIButtonKeys::ClearSelection();
      GoAgain();
      break;
    default: BackToStartScreen(); break;
  }
}

void FileSelectPresenter::BackToStartScreen() {
  PlayBack();
  OvUIButtonKeys::ClearSelection();
  if (IFileSelectModel* model = GetModel()) model->CloseFileSelect();
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetStartScreenVisible(true);
}

void FileSelectPresenter::GoToOptions() {
  const TitleScenePresenter* shown = m_scenePresenter.Get();
  // Refused while a question is open, so it has to be answered or cancelled first.
  if (confirmVisible() || !MenuShows() || !m_readyForInput || GetModel() == nullptr) return;
  if (shown != nullptr && shown->optionsVisible()) return;
  OvUIButtonKeys::ClearSelection();
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetFilesVisible(false);
  SetSubMenuVisible(false);
  SetConfirmVisible(false);
  GetModel()->SelectOption();
}

void FileSelectPresenter::LoadGame(int index) { StartRoutine(LoadRoutine(index), "LoadGame"); }

// Loads the slot, then closes the question box, the sub menu, the slots and the friends in that
// order, with a wait between the first three closings and after the third. References are looked
// up again after each wait because their objects may have gone in the meantime.
engine::Routine FileSelectPresenter::LoadRoutine(int index) {
  const FileButton* slot = fileButton(index);
  // Used only for the log line; GoToNextScene asks the save service itself.
  const bool empty = slot == nullptr || slot->isEmpty();
  engine::Log::Info("Loading slot " + std::to_string(index) + (empty ? " (empty)" : " (used)"));
  m_loadingNextLevel = true;
  if (ServiceLocator* locator = ServiceLocator::Get())
    if (MusicService* music = locator->GetService<MusicService>().Get()) music->Stop();
  if (m_startSfx) AudioManager::PlayOneShot(m_startSfx);
  // Loaded before the first wait, so it is done well before GoToNextScene asks for a summary
  // without naming an index.
  if (ServiceLocator::Get() != nullptr)
    if (ServiceRef<SaveService> saves = SaveService::Find()) saves->Load(index);
  SetConfirmVisible(false);
  co_await engine::Seconds(LOAD_STEP_SECONDS);
  SetSubMenuVisible(false);
  co_await engine::Seconds(LOAD_STEP_SECONDS);
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetFilesVisible(false);
  co_await engine::Seconds(LOAD_STEP_SECONDS);
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetFriendsVisible(false);
  // Raises the alpha by 2 per second, so a clear scrim is opaque after half a second, about 30
  // frames at 60 per second. Without a scrim the loop ends at once.
  while (Scrim* scrim = m_scrim.Get()) {
    if (scrim->currentAlpha() >= 1.0f) break;
    scrim->SetAlphaNow(scrim->currentAlpha() + 2.0f * engine::Time::deltaTime());
    co_await engine::EndOfFrame();
  }
  GoToNextScene();
}

// Sends a new game to the cinema and a used slot to the map.
void FileSelectPresenter::GoToNextScene() {
  ServiceRef<SaveService> saves = SaveService::Find();
  // Without a save service there is no slot content, so the game starts as a new one.
  const bool empty = !saves || saves->GetSaveFileSummary().empty;
  if (empty) {
    engine::Preferences& prefs = engine::Engine::Current().Service<engine::Preferences>();
    // Written and saved before the change of place, so a value left from earlier does not carry
    // over into the cinema.
    prefs.SetInt(TitleScenePresenter::SHOW_CINEMATIC_DUE_TO_IDLE, 0);
    prefs.Save();
    AppController::GoToPlaceAsync(PixelPlaces::CINEMA());
  } else {
    AppController::GoToPlaceAsync(PixelPlaces::MAP());
  }
}

}  // namespace game
