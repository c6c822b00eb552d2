/*
 * Supplies the default transitions around a scene change and switches the loading display, behind
 * one replaceable presenter per engine. With the default presenter, showing or hiding loading
 * reaches both the loading indicator and the screen overlay.
 */
#include "framework/places/scene_transition_presenter.h"

#include "engine/core/engine.h"
#include "framework/overlay/screen_overlay.h"
#include "framework/places/loading_indicator.h"
#include "framework/transitions/instant_action_transition.h"
#include "framework/transitions/join_transition.h"

namespace game {

namespace {

struct SceneTransitionPresenterState {
  std::shared_ptr<SceneTransitionPresenterSpi> impl;
};

}  // namespace

// Each call makes a new join, so steps added to one scene-out do not carry over to the next; the
// scene-in step is a shared object.
TransitionPtr FadeSceneTransitionPresenter::PrepareSceneOut() { return std::make_shared<JoinTransition>(); }

TransitionPtr FadeSceneTransitionPresenter::PrepareSceneIn() { return InstantActionTransition::DO_NOTHING(); }

void FadeSceneTransitionPresenter::DisplayLoading(bool show) {
  LoadingIndicator::ShowLoadingIndicator(show);
  ScreenOverlay::DisplayOverlay(show);
}

SceneTransitionPresenterSpi& SceneTransitionPresenter::impl() {
  auto& state = engine::Engine::Current().Service<SceneTransitionPresenterState>();
  // Also restores the default after SetImpl was given null.
  if (!state.impl) state.impl = std::make_shared<FadeSceneTransitionPresenter>();
  return *state.impl;
}

void SceneTransitionPresenter::SetImpl(std::shared_ptr<SceneTransitionPresenterSpi> impl) {
  engine::Engine::Current().Service<SceneTransitionPresenterState>().impl = std::move(impl);
}

}  // namespace game
