#pragma once

#include <memory>

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/transitions/transition.h"

namespace engine {
class Camera;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

/// A loading screen kept far off in the world.
class LoadingScreenSpi {
public:
  virtual ~LoadingScreenSpi() = default;
  virtual void CreateLoadingScreen() = 0;
  virtual void DestroyLoadingScreen() = 0;
  virtual void FadeIn(float duration) = 0;
  virtual void FadeOut(float duration) = 0;
  virtual TransitionPtr PrepareFadeIn(float duration) = 0;
  virtual TransitionPtr PrepareFadeOut(float duration) = 0;
  virtual void Display(bool display) = 0;
};

/// The "LoadingScreen" template copied under a persistent object far off in the world; it can only be
/// shown or hidden. A missing template is logged and leaves the screen uncreated.
class SceneObjectLoadingScreenSpiImpl final : public engine::Component, public LoadingScreenSpi {
public:
  static constexpr const char* LOADING_SCREEN_RESOURCE = "LoadingScreen";
  static constexpr engine::Vec3 WORLD_POS{1000000.0f, 100000.0f, 100000.0f};

  void Awake() override { CreateLoadingScreen(); }
  void CreateLoadingScreen() override;
  void DestroyLoadingScreen() override;
  void FadeIn(float duration) override;
  void FadeOut(float duration) override;
  TransitionPtr PrepareFadeIn(float duration) override;
  TransitionPtr PrepareFadeOut(float duration) override;
  void Display(bool display) override;

  bool created() const { return m_created; }
  engine::SceneObject* loadingScreen() const { return m_loadingScreen.Get(); }

private:
  bool m_created = false;
  bool m_tried = false;
  engine::Ref<engine::SceneObject> m_loadingScreen;
};

/// A loading screen with its own camera drawing after every other one, and a textured quad that fades.
class CameraAndTextureLoadingScreenSpiImpl final : public engine::Component, public LoadingScreenSpi {
public:
  static constexpr engine::Color OVERLAY_ON{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color OVERLAY_OFF{0.5f, 0.5f, 0.5f, 0.0f};
  static constexpr engine::Vec3 worldPos{1000000.0f, 100000.0f, 100000.0f};

  void Awake() override { CreateLoadingScreen(); }
  void CreateLoadingScreen() override;
  void DestroyLoadingScreen() override;
  void FadeIn(float duration) override;
  void FadeOut(float duration) override;
  TransitionPtr PrepareFadeIn(float duration) override;
  TransitionPtr PrepareFadeOut(float duration) override;
  void Display(bool display) override;

  engine::Color TintColor() const;
  void SetTintColor(engine::Color color);
  void SetOverlayColor(engine::Color color) { SetTintColor(color); }

  /// Settings read at creation (process-wide in spirit; per instance here so tests stay independent).
  float aspectRatio = 1.0f;
  int overlayLayer = 31;
  engine::Color overlayColor{0, 0, 0, 1};

  engine::MeshRenderer* quad() const { return m_screenOverlay.Get(); }
  engine::Camera* overlayCamera() const { return m_overlayCamera.Get(); }
  bool created() const { return m_created; }

private:
  TransitionPtr Fade(engine::Color from, engine::Color to, float duration, bool displayWhenDone);

  engine::Ref<engine::MeshRenderer> m_screenOverlay;
  engine::Ref<engine::Camera> m_overlayCamera;
  bool m_created = false;
};

/// The current engine's loading screen, made (persistent, created) on first use; a destroyed one counts as
/// unset, so the next call makes a fresh one.
class LoadingScreen {
public:
  static LoadingScreenSpi& impl();
  static void SetImpl(LoadingScreenSpi* impl);
  static void CreateLoadingScreen() { impl().CreateLoadingScreen(); }
  static void DestroyLoadingScreen() { impl().DestroyLoadingScreen(); }
  static void FadeIn(float d) { impl().FadeIn(d); }
  static void FadeOut(float d) { impl().FadeOut(d); }
  static TransitionPtr PrepareFadeIn(float d) { return impl().PrepareFadeIn(d); }
  static TransitionPtr PrepareFadeOut(float d) { return impl().PrepareFadeOut(d); }
  static void Display(bool display) { impl().Display(display); }
};

/// Announces its camera as the new top camera at its first frame, so the overlay follows it.
class ScreenOverlayCamera final : public engine::Component {
public:
  void Start() override;
};

}  // namespace game
