#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/title/file_select_view.h"
#include "menus/title/title_model_interfaces.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
}

namespace game {

class FileButton;
class Scrim;
class TitleScenePresenter;

/// What the slot menu waits for the player to confirm.
/// (`Delete` is capitalised because `delete` is a C++ keyword.)
enum class FileAction : int { none = 0, select = 1, Delete = 2, copy = 3, CopyConfirm = 4 };

/// The title's save-slot menu: three slot buttons side by side, a sub-menu for a used slot (Select, Copy,
/// Delete) and a yes/no box. It loads a slot through the save service and leaves for the world map, or
/// for the introduction with an empty slot; every file change goes through the title's model. Which part
/// shows is held in bools of the title animator.
///
/// Input is read from the second frame after each start, so the Ok that opened the menu does not act
/// inside it and a Cancel in that frame is ignored.
class FileSelectPresenter final : public MBGenericViewComponentPresenter<IFileSelectModel, FileSelectView> {
  using Base = MBGenericViewComponentPresenter<IFileSelectModel, FileSelectView>;

public:
  static constexpr int FILE_COUNT = 3;
  static constexpr float LOAD_STEP_SECONDS = 0.125f;
  static constexpr const char* _fileSubMenuAnimatorKey = "selected";
  static constexpr const char* _confirmAnimatorKey = "confirm";
  static constexpr const char* _copyAnimatorKey = "copy";
  static constexpr const char* _loadThisSaveLocalKey = "UILabelLoadSaveHeader";
  static constexpr const char* _startNewGameLocalKey = "UILabelStartNewGameHeader";
  static constexpr const char* _deleteFileLocalKey = "UILabelDeleteFileHeader";
  static constexpr const char* _overwriteLocalKey = "UILabelOverrideSave";
  /// In copy mode the source sits below the copy scrim and the other slots above it.
  static constexpr int COPY_SOURCE_SORTING_ORDER = 0;
  static constexpr int COPY_TARGET_SORTING_ORDER = 2;

  void Fields(engine::FieldSink& f);
  void Update() override;
  void Go() override;

  // Called by name by the scene's buttons.
  void GoBackIfConfirmNotVisible();
  void GoToOptions();

  void GoBack();
  void GoAgain();
  void BackToStartScreen();
  void InstantiateSavedGameButtons();
  void SetUpButtonKeys();
  /// Links the slots left and right without `unselectableIndex`, none of them down.
  void SetUpButtonKeys(int unselectableIndex);
  void DisplayFileInfo(FileButton& button, int index);
  void AskForNewGameConfirmation();
  void AskWhereToCopy(int indexBehindScrim);
  void HandleFileClicked(FileButton* button);
  void LoadGame(int index);
  void GoToNextScene();

  bool subMenuVisible() const { return Flag(_fileSubMenuAnimatorKey); }
  void SetSubMenuVisible(bool value);
  bool confirmVisible() const { return Flag(_confirmAnimatorKey); }
  /// Also turns the colliders of the sub-menu's buttons and of the slots off while the box shows.
  void SetConfirmVisible(bool value);
  int GetIndex(const FileButton* button) const;
  FileButton* fileButton(int index) const;

  bool loadingNextLevel() const { return m_loadingNextLevel; }
  FileAction currentAction() const { return m_currentAction; }
  int selectedFileIndex() const { return m_selectedFileIndex; }
  int copyDestinationIndex() const { return m_copyDestinationIndex; }
  bool readyForInput() const { return m_readyForInput; }

  engine::Ref<TitleScenePresenter> m_scenePresenter;
  engine::Ref<Scrim> m_scrim;
  engine::AudioClip m_startSfx;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  bool Flag(const char* name) const;
  void SetFlag(const char* name, bool value);
  bool MenuShows() const;
  void PlaySelect();
  void PlayBack();
  void ClearHighlightOverrides();
  void SelectSlot(int index);
  void OpenConfirm(const char* localKey);
  /// Opens the sub-menu; a damaged slot offers only Delete.
  void OpenSubMenu();
  void RestartMenu();
  void HandleFileSelectedClick(EventSender, const EventArgs&);
  void HandleFileCopyClick(EventSender, const EventArgs&);
  void HandleFileDeleteClick(EventSender, const EventArgs&);
  void HandleNoClick(EventSender, const EventArgs&);
  void HandleYesClick(EventSender, const EventArgs&);
  engine::Routine LoadRoutine(int index);

  bool m_loadingNextLevel = false;
  FileAction m_currentAction = FileAction::none;
  int m_selectedFileIndex = 0;
  int m_copyDestinationIndex = 0;
  bool m_readyForInput = false;
  std::int64_t m_startFrame = -1;
  bool m_haveButtons = false;
  std::array<engine::Ref<FileButton>, FILE_COUNT> m_fileButtons{};
  int m_slotSortingOrder = 0;   // the template's, given back whenever the menu returns to its top level
};

}  // namespace game
