#pragma once

#include <functional>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Widget;
}

namespace game {

/// Fades a full-screen widget's alpha toward a target at a rate per second, then runs a callback in the
/// frame after it arrives (room transitions and menus darken the screen with it). It enables itself when
/// given a target and disables itself when it arrives.
///
/// The scrim keeps its own alpha and writes it to the widget, so a widget that clamps or rounds what it
/// is given can never keep the scrim from arriving.
class Scrim final : public engine::Component {
public:
  using Callback = std::function<void()>;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  /// Shows `a` at once (clamped to 0..1) and makes it the target; leaves the enabled flag and the callback.
  void SetAlphaNow(float a);
  /// Enables the scrim and fades toward `alpha` (clamped to 0..1) at `rate` alpha units per second.
  void SetAlpha(float alpha, float rate);
  /// The same, then runs `callback` in the frame after the target is reached.
  void SetAlpha(float targetAlpha, float rate, Callback callback);

  /// The widget's alpha.
  float currentAlpha() const;
  engine::ui::Widget* scrimSprite() const { return m_scrimSprite.Get(); }
  void SetScrimSprite(engine::ui::Widget* widget);
  float targetAlpha() const { return m_targetAlpha; }

  /// A mirroring scrim copies another's alpha without animating: both the shown value and the target.
  void Mirror(float alpha);

  engine::Ref<engine::ui::Widget> m_scrimSprite;
  float m_targetAlpha = 0.0f;
  float m_rate = 0.0f;            // alpha units per second
  Callback m_finishedCallback;    // optional; stays stored after it ran

private:
  void Show(float a);

  float m_alpha = 0.0f;           // what the scrim last wrote, compared with the target
};

}  // namespace game
