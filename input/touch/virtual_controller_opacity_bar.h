#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace game {

/// The settings bar that edits the touch controls' opacity. It stores a new value only when the bar has
/// moved more than 0.1 from the stored one, so the opacity changes in steps larger than 0.1.
class VirtualControllerOpacityBar final : public engine::Component {
public:
  static constexpr const char* GAMEPAD_OPACITY_KEY = "VirtualGamepadControls-GamepadOpacity";

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  engine::Ref<OvUIProgBar> m_opacityBar;
};

}  // namespace game
