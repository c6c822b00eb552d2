#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/callback_list.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Turns a finger, or the held primary mouse button, on one control's collider into start and stop
/// callbacks (bound in the scene to the gamepad's handlers) and the toolkit's press message.
class VirtualGamepadTouchDetector final : public engine::Component {
public:
  /// Before the gamepad reads its bits and before ButtonInput merges them, so a press counts this frame.
  static constexpr int EXECUTION_ORDER = -31200;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  bool touchedLastFrame() const { return m_touchedLastFrame; }

  engine::Ref<engine::Camera> m_touchCamera;
  engine::ui::CallbackList m_onStartTouchDelegate;
  engine::ui::CallbackList m_onStopTouchDelegate;

private:
  bool Hits(engine::Vec3 screen) const;

  engine::Ref<engine::Collider> m_cachedCollider;
  bool m_touchedLastFrame = false;
};

}  // namespace game
