#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/transitions/timed_transition_base.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace game {

class Notification;

/// A full-screen tint in front of the main camera, used for fades.
class ScreenOverlaySpi {
public:
  virtual ~ScreenOverlaySpi() = default;
  virtual void StartService() = 0;
  virtual void StopService() = 0;
  virtual void DisplayOverlay(bool display) = 0;
  /// Hides the overlay when true, shows it when false.
  virtual void Hide(bool hide) = 0;
  virtual bool IsHidden() const = 0;
  virtual void SetupForCamera(engine::Camera* camera) = 0;
  virtual engine::Color TintColor() const = 0;
  virtual void SetTintColor(engine::Color color) = 0;
  virtual std::shared_ptr<TimedTransitionBase> PrepareFadeIn(float duration) = 0;
  virtual std::shared_ptr<TimedTransitionBase> PrepareFadeOut(float duration) = 0;
};

/// A fade of the overlay's tint between two colours; the quad is shown at the start.
class OverlayFadeTransition final : public TimedTransitionBase {
public:
  using Apply = std::function<void(engine::Color)>;
  using Show = std::function<void(bool)>;
  OverlayFadeTransition(engine::Color from, engine::Color to, Apply apply, Show show, bool showAtEnd)
      : m_from(from), m_to(to), m_apply(std::move(apply)), m_show(std::move(show)), m_showAtEnd(showAtEnd) {}

  /// A fade of `target`'s tint (through its SetTintColor) over `duration` seconds, shown and hidden
  /// through `show`. The target is held weakly: one gone mid-fade is left alone.
  template <class T>
  static std::shared_ptr<OverlayFadeTransition> Of(T& target, void (T::*show)(bool), engine::Color from,
                                                   engine::Color to, float duration, bool showAtEnd) {
    const engine::Ref<T> self(&target);
    auto fade = std::make_shared<OverlayFadeTransition>(
        from, to,
        [self](engine::Color c) {
          if (T* o = self.Get()) o->SetTintColor(c);
        },
        [self, show](bool on) {
          if (T* o = self.Get()) (o->*show)(on);
        },
        showAtEnd);
    fade->SetDur(duration);
    return fade;
  }

protected:
  void DoStartTransition(float time) override;
  void SetDisplayPctComplete(float pct) override;
  void DoComplete() override;

private:
  engine::Color m_from, m_to;
  Apply m_apply;
  Show m_show;
  bool m_showAtEnd;
};

/// The default overlay: a quad with a texture (a named resource, else a generated solid one) placed just
/// past the main camera's near plane, following the camera named by "becometopcamera".
class SimpleTextureScreenOverlay final : public engine::Component, public ScreenOverlaySpi {
public:
  static constexpr engine::Color OVERLAY_ON{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color OVERLAY_OFF{0.5f, 0.5f, 0.5f, 0.0f};

  void Fields(engine::FieldSink& f);
  void Awake() override { StartService(); }
  void OnDestroy() override { StopService(); }

  void StartService() override;
  void StopService() override;
  void DisplayOverlay(bool display) override;
  void Hide(bool hide) override { DisplayOverlay(!hide); }
  bool IsHidden() const override;
  bool isHidden() const { return IsHidden(); }
  /// Ignores null; places the quad at position + forward * near * 1.05 and takes the camera's layer.
  void SetupForCamera(engine::Camera* camera) override;
  engine::Color TintColor() const override;
  void SetTintColor(engine::Color color) override;
  void SetOverlayColor(engine::Color color) { SetTintColor(color); }
  std::shared_ptr<TimedTransitionBase> PrepareFadeIn(float duration) override;
  std::shared_ptr<TimedTransitionBase> PrepareFadeOut(float duration) override;

  bool started() const { return m_started; }
  engine::MeshRenderer* quad() const { return m_quad.Get(); }

private:
  void OnNewTopCamera(const Notification& n);
  std::shared_ptr<TimedTransitionBase> Fade(engine::Color from, engine::Color to, float duration);

  std::vector<std::string> m_overlayResourceTextures;   // texture resources tried in order
  engine::Color m_overlayColor{0, 0, 0, 1};
  engine::Ref<engine::MeshRenderer> m_quad;
  bool m_started = false;
  bool m_listening = false;
  bool m_awaitingCamera = false;   // started without a main camera
};

/// The current engine's screen overlay, made (persistent, started) on first use; a destroyed one counts as
/// unset.
class ScreenOverlay {
public:
  static ScreenOverlaySpi& impl();
  static void SetImpl(ScreenOverlaySpi* impl);
  static void DisplayOverlay(bool display) { impl().DisplayOverlay(display); }
  static void Hide(bool hide) { impl().Hide(hide); }
  static bool IsHidden() { return impl().IsHidden(); }
  static std::shared_ptr<TimedTransitionBase> PrepareFadeIn(float d) { return impl().PrepareFadeIn(d); }
  static std::shared_ptr<TimedTransitionBase> PrepareFadeOut(float d) { return impl().PrepareFadeOut(d); }
};

}  // namespace game
