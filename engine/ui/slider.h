#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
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

/// A value from 0 to 1 set by pressing or dragging along the slider's collider. `numberOfSteps` n >= 1
/// cuts the bar into n equal steps, and the value snaps to the nearest k / n (n + 1 positions, both ends
/// included): 100 steps hold every hundredth, so fifths and tenths are exact and a bar moved by 0.2
/// lands on 0.2 marks. 0 leaves the value continuous. The foreground shows it (a filled sprite by its
/// fill amount, any other widget by its width), the thumb sits at it, and every change raises onChange
/// once.
///
/// Writes that are not finite numbers are ignored with one warning, so a broken size upstream (a
/// collider of width 0) can never spread NaN into the value or what listens to it.
class Slider final : public Component, public PressReceiver, public DragReceiver {
public:
  void Fields(FieldSink& f);
  void Awake() override;

  float value() const { return m_value; }
  void SetValue(float value);
  int numberOfSteps() const { return m_numberOfSteps; }
  void SetNumberOfSteps(int steps);
  Widget* foregroundWidget() const { return m_foreground.Get(); }
  void SetForegroundWidget(Widget* widget);
  Widget* backgroundWidget() const { return m_background.Get(); }
  void SetBackgroundWidget(Widget* widget) { m_background = widget; }
  SceneObject* thumb() const { return m_thumb.Get(); }
  void SetThumb(SceneObject* thumb) { m_thumb = thumb; }
  FillDirection fillDirection() const { return m_fillDirection; }
  void SetFillDirection(FillDirection d) { m_fillDirection = d; }

  /// Sets the value from a world point along the slider's axis, over its collider (else its background
  /// widget).
  void SetValueFromWorldPoint(Vec3 world);

  CallbackList onChange;

  void OnPress(bool isPressed) override;
  void OnDrag(Vec2 screenDelta) override;

private:
  float Snap(float value) const;
  void ShowValue();
  void FromPointer();

  float m_value = 1.0f;
  int m_numberOfSteps = 0;
  Ref<Widget> m_foreground;
  Ref<Widget> m_background;
  Ref<SceneObject> m_thumb;
  FillDirection m_fillDirection = FillDirection::Horizontal;
  int m_fullWidth = 0;                // the foreground's size at full value (non-filled foregrounds)
  int m_fullHeight = 0;
  bool m_warned = false;
};

}  // namespace engine::ui
