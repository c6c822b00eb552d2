#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "framework/scenes/scene_presenter.h"
#include "menus/title/title_scene_model.h"
#include "menus/title/title_scene_view.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class CreditsPresenter;
class MBPresenter;
class OptionPresenter;
class Scrim;

/// The title scene's presenter: the press-start screen over the title music, the panels its model's events
/// open and close, and the idle jump to the introduction. Which panel shows is held in bools of the view's
/// animator; a title opened before the start boots first, otherwise it takes control from the app
/// controller and owns the place "titlescene".
///
/// Ok is read only once the press-start screen has lived a frame, so the Ok that started the game (or
/// closed the cinema) is not taken for a new press; Cancel on the press-start screen quits.
class TitleScenePresenter final : public ScenePresenter<TitleSceneModel, TitleSceneView> {
public:
  static constexpr const char* _saveMenuShowingKey = "save";
  static constexpr const char* _confirmMenuShowingKey = "confirm";
  static constexpr const char* _optionMenuShowingKey = "options";
  static constexpr const char* _creditsMenuShowingKey = "credits";
  static constexpr const char* _startShowingKey = "start";
  static constexpr const char* _friendsShowingKey = "friends";
  /// Tells the cinema where it ends: 1 back at the title, 0 on into the game.
  static constexpr const char* SHOW_CINEMATIC_DUE_TO_IDLE = "_showCinematicDueToStartScreenIdle";
  static constexpr float SCRIM_MENU_ALPHA = 0.5f;
  static constexpr float SCRIM_RATE = 2.0f;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  bool filesVisible() const { return Flag(_saveMenuShowingKey); }
  void SetFilesVisible(bool value) { SetFlag(_saveMenuShowingKey, value); }
  bool optionsVisible() const { return Flag(_optionMenuShowingKey); }
  void SetOptionsVisible(bool value) { SetFlag(_optionMenuShowingKey, value); }
  bool creditsVisible() const { return Flag(_creditsMenuShowingKey); }
  void SetCreditsVisible(bool value) { SetFlag(_creditsMenuShowingKey, value); }
  bool friendsVisible() const { return Flag(_friendsShowingKey); }
  void SetFriendsVisible(bool value) { SetFlag(_friendsShowingKey, value); }
  bool startScreenVisible() const { return Flag(_startShowingKey); }
  /// Also fades the scrim: out on the press-start screen, to half over the menus.
  void SetStartScreenVisible(bool value);
  /// Any other bool of the title animator ("confirm", "selected", "copy").
  bool Flag(const char* name) const;
  void SetFlag(const char* name, bool value);

  void ShowFileMenu();
  void ShowStart();
  void HandleOptionSelected();
  void ShowOption();
  void HandleOptionClosed();
  void HandleCreditsSelected();
  void ShowCredits();
  void HandleCreditsClosed();
  void LoadGame();
  void GoToNextScene();
  void PlayMusic();
  void StopMusic();

  float totalTime() const { return m_totalTime; }
  float elapsedTime() const { return m_elapsedTime; }
  float idleStartScreenElapsedTime() const { return m_idleStartScreenElapsedTime; }
  bool shownFiles() const { return m_shownFiles; }

  engine::Ref<engine::SceneObject> tapToStartText;   // hidden when a load is asked for
  engine::Ref<Scrim> m_scrim;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void EnsureModel();
  OptionPresenter* OptionPanel();
  CreditsPresenter* CreditsPanel();
  static void EnablePanel(MBPresenter* panel, bool enabled);
  void PlayOneShot(const engine::AudioClip TitleSceneView::*clip);

  bool m_loadingGame = false;
  bool m_shownFiles = false;
  bool m_asyncLoading = false;
  bool m_askedForCinema = false;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
  float m_idleStartScreenElapsedTime = 0.0f;
};

}  // namespace game
