#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/device/touch.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "input/buttons/button_code.h"
#include "input/buttons/i_input_source.h"
#include "input/touch/virtual_analog_stick.h"
#include "input/touch/virtual_gamepad_button_setting.h"

namespace engine {
class FieldSink;
}

namespace game {

class LevelEndReachedEvent;

/// The touch controls as an input source: on-screen buttons (or the joystick for the directions) whose
/// detectors call the handlers below, the controls' opacity, and a layout editor in which one finger drags
/// a control and two fingers resize it. Mode, opacity and layout persist in the preferences.
class VirtualGamepad final : public engine::Component, public IInputSource {
public:
  static constexpr const char* CONTROL_KEY = "VirtualGamepadControls-JoystickEnabled";
  static constexpr const char* GAMEPAD_OPACITY_KEY = "VirtualGamepadControls-GamepadOpacity";
  static constexpr const char* BUTTON_LAYOUT_KEY = "VirtualGamepadControls-ButtonLayout";
  static constexpr float MAX_BUTTON_SCREEN_HEIGHT_PERCENT = 0.65f;
  static constexpr float SCALE_FACTOR = 0.01f;   // scale per pixel of pinch
  /// After the detectors and the stick, before ButtonInput merges.
  static constexpr int EXECUTION_ORDER = -31100;

  /// The most recently created gamepad of the current engine; null once it is destroyed.
  static VirtualGamepad* instance();

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  std::uint32_t GetButtons() override;

  void OnDirectionalLeftPressed();
  void OnDirectionalLeftReleased();
  void OnDirectionalRightPressed();
  void OnDirectionalRightReleased();
  void OnDirectionalDownPressed();
  void OnDirectionalDownReleased();
  void OnDirectionalUpPressed();
  void OnDirectionalUpReleased();
  /// Action and Ok together, so menus waiting for Ok and play waiting for Action both see the press.
  void OnActionPressed();
  void OnActionReleased();
  void OnDevoPressed();
  void OnDevoReleased();
  void OnJumpPressed();
  void OnJumpReleased();

  bool UsingJoystickControls() const;
  void SetUsingJoystickControls(bool joystick);
  float GamepadOpacityPercent() const;
  void SetGamepadOpacityPercent(float opacity);
  bool ResizingControls() const { return m_resizingControls; }
  void SetResizingControls(bool resizing);
  void ResetControls();
  void SaveButtonLayout();
  void OnCinematicShown(bool showing);

  const VirtualGamepadButtonLayout& currentLayout() const { return m_gamepadButtonLayout; }
  const VirtualGamepadButtonLayout& defaultLayout() const { return m_defaultGamepadButtonLayout; }
  engine::SceneObject* objectDragging() const { return m_objectDragging.Get(); }
  engine::SceneObject* objectScaling() const { return m_objectScaling.Get(); }

  engine::Ref<engine::Camera> camera;
  engine::Ref<VirtualAnalogStick> analogStick;
  engine::Ref<engine::SceneObject> iPhoneControls;
  engine::Ref<engine::SceneObject> iPadControls;   // a second button layout, always kept hidden
  engine::Ref<engine::SceneObject> virtualJoystick;
  std::vector<engine::Ref<engine::SceneObject>> defaultButtons;
  engine::Ref<engine::ui::Panel> panel;

private:
  void Set(ButtonCode code);
  void Clear(ButtonCode code);
  void SelectLayout();
  void ApplyLayout();
  void ApplyOpacity(float opacity);
  void RecordDefaultLayout();
  void ReadStoredLayout();
  void EditLayout();
  void PickForScaling(const std::vector<engine::Touch>& touches);
  void PickForDragging(const engine::Touch& touch);
  void EndGesture();
  void OnLevelEndReached(const LevelEndReachedEvent& e);

  std::uint32_t m_currentButtonCodes = Bits(ButtonCode::Run);   // Run from the start, never cleared
  bool m_resizingControls = false;
  bool m_listening = false;
  engine::Ref<engine::SceneObject> m_objectDragging;
  engine::Ref<engine::SceneObject> m_objectScaling;
  VirtualGamepadButtonLayout m_gamepadButtonLayout;
  VirtualGamepadButtonLayout m_defaultGamepadButtonLayout;
};

}  // namespace game
