#pragma once

#include "framework/mvp/model.h"
#include "framework/scenes/scene_presenter.h"
#include "menus/cinema/cinema_scene_view.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// The presenter of the slideshow scenes (the introduction and the ending): each card fades in over the
/// one before in a second, holds, and after the last the screen fades out; Cancel or the skip button fades
/// the visible card out and leaves early. It takes control from the app controller when it wakes after the
/// start; a cinema opened before the start boots first.
///
/// Where it ends is read once, at its first frame: the title when the idle title sent it (the preference
/// "_showCinematicDueToStartScreenIdle" is 1 or absent) or the scene forces it, otherwise the town's opening
/// level, which a new game from an empty slot starts with.
class CinemaScenePresenter final : public ScenePresenter<NoModel, CinemaSceneView> {
public:
  static constexpr const char* SHOW_CINEMATIC_DUE_TO_IDLE = "_showCinematicDueToStartScreenIdle";

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowCard();
  void StartSkip();
  void HideAllCards();
  void GoToNextScene();

  bool forceToTitleScreen = false;
  float m_secondsForEachCard = 10.0f;
  bool isSkipping = false;
  int currentCard = 0;
  float elapsedTime = 0.0f;
  float totalTime = 0.0f;
  bool transitioningCards = false;
  bool m_goBackToTitleScene = true;

private:
  int CardCount();
  /// Moves card `index`'s alpha toward `target` by the frame time; the new alpha.
  float FadeCard(int index, float target);
  void Transition();
  void SubscribeSkip(bool on);

  bool m_left = false;
  bool m_skipSubscribed = false;
};

}  // namespace game
