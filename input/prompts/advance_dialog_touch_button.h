#pragma once

#include "engine/core/scene/component.h"

namespace game {

/// An on-screen button that presses Action on the touch gamepad: it holds Action while its touch callback
/// keeps arriving each frame and releases it in the first frame without one.
class AdvanceDialogTouchButton final : public engine::Component {
public:
  /// Bound in the scene to the button's touch callback.
  void OnButtonTouched();
  void Update() override;

private:
  bool m_touchedThisFrame = false;
  bool m_released = false;
};

}  // namespace game
