#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/touch.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite_widget.h"
#include "input/touch/touch_screen.h"
#include "input/touch/virtual_analog_stick.h"
#include "input/touch/virtual_gamepad.h"
#include "input/touch/virtual_gamepad_touch_detector.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

inline constexpr int CONTROLS_LAYER = 30;

/// A 1920 x 1080 screen whose touch camera (orthographic, one world unit per pixel, culling only the
/// controls' layer) has world (0, 0) at the screen's centre, and a gamepad over it: the button layout
/// holds "Jump" at (600, -300) and "Action" at (400, -300), 100 units square; the joystick's centre
/// starts at (-600, -300) with a knob 60 square and radius 80. Fingers and the pointer are a stand-in
/// list the test sets before each frame.
class TouchControlsTest : public engine::test::EngineTest {
protected:
  TouchControlsTest() {
    m_engine.GetScreen().Resize(1920, 1080);
    TouchScreen::StandIn({});
    engine::SceneObject& cam = engine::SceneObject::Create("TouchCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    m_camera = &cam.AddComponent<engine::Camera>();
    m_camera->SetOrthographicSize(540);
    m_camera->SetCullingMask(1u << CONTROLS_LAYER);
  }

  /// Screen pixels of a world point.
  static engine::Vec2 Pixel(float x, float y) { return {960 + x, 540 + y}; }
  static engine::Touch Finger(int id, engine::Vec2 at, engine::TouchPhase phase = engine::TouchPhase::Began,
                              engine::Vec2 moved = {}) {
    engine::Touch t;
    t.fingerId = id;
    t.position = at;
    t.deltaPosition = moved;
    t.phase = phase;
    return t;
  }
  void Fingers(std::vector<engine::Touch> touches) { TouchScreen::StandIn(std::move(touches)); }

  engine::SceneObject& Child(engine::SceneObject& parent, const char* name, engine::Vec3 at) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.SetLayer(CONTROLS_LAYER);
    o.GetTransform().SetLocalPosition(at);
    return o;
  }

  /// A control as the shipped layout builds it: collider, sprite, detector, and a "HitboxSprite" marker
  /// with a collider of its own a little behind it.
  engine::SceneObject& Control(engine::SceneObject& parent, const char* name, engine::Vec3 at) {
    engine::SceneObject& o = Child(parent, name, at);
    o.AddComponent<engine::BoxCollider>().SetSize({100, 100, 0});
    o.AddComponent<engine::ui::SpriteWidget>();
    o.AddComponent<VirtualGamepadTouchDetector>().m_touchCamera = m_camera;
    engine::SceneObject& marker = Child(o, "HitboxSprite", {0, 0, 0.1f});
    marker.AddComponent<engine::BoxCollider>().SetSize({100, 100, 0});
    marker.AddComponent<engine::ui::SpriteWidget>();
    return o;
  }

  /// Builds the gamepad asleep, lets `configure` touch it, then wakes it.
  template <class Configure>
  VirtualGamepad& MakeGamepad(Configure configure) {
    engine::SceneObject& root = engine::SceneObject::Create("VirtualGamepad");
    root.SetActive(false);
    root.SetLayer(CONTROLS_LAYER);
    engine::ui::Panel& panel = root.AddComponent<engine::ui::Panel>();
    engine::SceneObject& buttons = Child(root, "iPhoneControls", {});
    m_jump = &Control(buttons, "Jump", {600, -300, 0});
    m_action = &Control(buttons, "Action", {400, -300, 0});
    engine::SceneObject& joystick = Child(root, "virtualJoystick", {});
    engine::SceneObject& stickObject = Child(joystick, "Stick", {-600, -300, 0});
    m_stick = &stickObject.AddComponent<VirtualAnalogStick>();
    engine::SceneObject& background = Child(stickObject, "Background", {});
    engine::SceneObject& knob = Child(stickObject, "Knob", {});
    knob.AddComponent<engine::BoxCollider>().SetSize({60, 60, 0});
    m_stick->m_radius = 80;
    m_stick->m_camera = m_camera;
    m_stick->m_buttonCollider = knob.GetComponent<engine::BoxCollider>();
    m_stick->background = &background;
    m_stick->knob = &knob;
    VirtualGamepad& pad = root.AddComponent<VirtualGamepad>();
    pad.camera = m_camera;
    pad.analogStick = m_stick;
    pad.iPhoneControls = &buttons;
    pad.virtualJoystick = &joystick;
    pad.defaultButtons = {m_jump, m_action};
    pad.panel = &panel;
    configure(pad);
    root.SetActive(true);
    return pad;
  }
  VirtualGamepad& MakeGamepad() {
    return MakeGamepad([](VirtualGamepad&) {});
  }

  engine::Camera* m_camera = nullptr;
  engine::SceneObject* m_jump = nullptr;
  engine::SceneObject* m_action = nullptr;
  VirtualAnalogStick* m_stick = nullptr;
};

}  // namespace game::test
