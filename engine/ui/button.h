#pragma once

#include "engine/core/math/color.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/callback_list.h"
#include "engine/ui/pointer_receivers.h"
#include "engine/ui/ui_enums.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

class Widget;

/// A clickable thing: tints its target widget by state (normal, hover, pressed, disabled) with a short
/// fade in real time, and runs `onClick` when clicked. `isEnabled` false disables the object's
/// collider, so the pointer can no longer reach it, shows `disabledColor`, and makes it ignore
/// notifications sent from code as well. Like every receiver it tests its own enabled flag, since
/// messages reach disabled components.
class Button : public Component, public HoverReceiver, public PressReceiver, public ClickReceiver {
public:
  void Fields(FieldSink& f);
  void Awake() override;
  void Update() override;

  bool isEnabled() const { return m_isEnabled; }
  void SetIsEnabled(bool enabled);
  Widget* tweenTarget() const { return m_tweenTarget.Get(); }
  void SetTweenTarget(Widget* target);
  Color defaultColor() const { return m_defaultColor; }
  void SetDefaultColor(Color color);
  Color hoverColor() const { return m_hoverColor; }
  void SetHoverColor(Color color) { m_hoverColor = color; }
  Color pressedColor() const { return m_pressedColor; }
  void SetPressedColor(Color color) { m_pressedColor = color; }
  Color disabledColor() const { return m_disabledColor; }
  void SetDisabledColor(Color color) { m_disabledColor = color; }
  /// Seconds of real time a colour change takes.
  float duration() const { return m_duration; }
  void SetDuration(float seconds) { m_duration = seconds; }
  bool colorEffect() const { return m_colorEffect; }
  void SetColorEffect(bool on) { m_colorEffect = on; }
  ButtonState state() const { return m_state; }
  /// Moves to `state`, fading the target to its colour (at once when `immediate`).
  void SetState(ButtonState state, bool immediate = false);

  /// Runs on every click that reaches an enabled button.
  CallbackList onClick;

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;

private:
  bool Accepts() const { return IsEnabled() && m_isEnabled; }
  Color ColorOf(ButtonState state) const;

  bool m_isEnabled = true;
  Ref<Widget> m_tweenTarget;
  Color m_defaultColor = Color::White();
  Color m_hoverColor{0.88f, 0.78f, 0.59f, 1.0f};
  Color m_pressedColor{0.72f, 0.64f, 0.47f, 1.0f};
  Color m_disabledColor = Color::Gray();
  float m_duration = 0.2f;
  bool m_colorEffect = true;
  ButtonState m_state = ButtonState::Normal;
  bool m_hovered = false;
  bool m_fading = false;
  float m_fadeTime = 0.0f;           // real seconds into the current fade
  Color m_fadeFrom = Color::White();
};

}  // namespace engine::ui
