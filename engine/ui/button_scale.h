#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

/// Scales a target (its own object by default) up while hovered and pressed, over `duration` seconds
/// of real time. Disabling the component switches the effect off and puts the scale back.
class ButtonScale final : public Component, public HoverReceiver, public PressReceiver {
public:
  void Fields(FieldSink& f);
  void Awake() override;
  void OnDisable() override;

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;

private:
  void ScaleTo(Vec3 factor);

  Ref<SceneObject> m_tweenTarget;
  Vec3 m_hover{1.1f, 1.1f, 1.1f};
  Vec3 m_pressed{1.05f, 1.05f, 1.05f};
  float m_duration = 0.2f;            // real seconds
  Vec3 m_baseScale = Vec3::One();
  bool m_hovered = false;
};

}  // namespace engine::ui
