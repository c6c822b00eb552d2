#pragma once

#include <memory>

#include "framework/transitions/transition.h"

namespace engine {
class Camera;
}

namespace game {

/// What plays around a scene change: a transition out of the old scene and one into the new.
class SceneTransitionPresenterSpi {
public:
  virtual ~SceneTransitionPresenterSpi() = default;
  virtual TransitionPtr PrepareSceneOut() = 0;
  virtual TransitionPtr PrepareSceneIn() = 0;
  virtual void PositionForCamera(engine::Camera* camera) = 0;
  virtual void DisplayLoading(bool show) = 0;
};

/// The default: an empty join out and the shared do-nothing step in, so a scene change happens at once.
class FadeSceneTransitionPresenter final : public SceneTransitionPresenterSpi {
public:
  TransitionPtr PrepareSceneOut() override;
  TransitionPtr PrepareSceneIn() override;
  void PositionForCamera(engine::Camera*) override {}
  /// The loading indicator, then the screen overlay.
  void DisplayLoading(bool show) override;
};

/// The current engine's scene-transition presenter.
class SceneTransitionPresenter {
public:
  static SceneTransitionPresenterSpi& impl();
  static void SetImpl(std::shared_ptr<SceneTransitionPresenterSpi> impl);
  static TransitionPtr PrepareSceneOut() { return impl().PrepareSceneOut(); }
  static TransitionPtr PrepareSceneIn() { return impl().PrepareSceneIn(); }
  static void PositionForCamera(engine::Camera* camera) { impl().PositionForCamera(camera); }
  static void DisplayLoading(bool show) { impl().DisplayLoading(show); }
};

}  // namespace game
