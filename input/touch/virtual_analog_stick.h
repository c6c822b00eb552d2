#pragma once

#include "engine/core/reflect/layer_mask.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The on-screen joystick. Its own transform is the stick's centre, which jumps to where a thumb lands
/// on the left half of the screen; the knob follows that finger within m_radius until the finger lifts,
/// vanishes or slides onto another control.
class VirtualAnalogStick final : public engine::Component {
public:
  /// Before the gamepad turns the axes into direction bits.
  static constexpr int EXECUTION_ORDER = -31200;

  void Fields(engine::FieldSink& f);
  void Update() override;

  /// The x and y of the unit vector from the centre to the knob; 0 while the knob sits on the centre.
  float GetHorizontalAxis() const;
  float GetVerticalAxis() const;
  void Reset();
  bool dragging() const { return m_dragging; }

  float m_radius = 1.0f;                        // world units
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<engine::BoxCollider> m_buttonCollider;   // the knob's; its transform is the knob
  engine::LayerMask m_buttonLayer;              // kept from the layout; the casts use the camera's mask
  engine::Ref<engine::SceneObject> background;
  engine::Ref<engine::SceneObject> knob;
  int fingerId = -1;

private:
  engine::Vec3 KnobOffset() const;
  bool HitsAnotherControl(engine::Vec3 screen) const;
  void Show(bool visible);

  bool m_dragging = false;
};

}  // namespace game
