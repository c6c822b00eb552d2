#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIButtonKeys;

/// Lets the player set a bar by touching or clicking along its box collider: the bar snaps to fifths, and
/// the bar's key navigation, when it has one, becomes the selected one so the keys go on from there.
/// Without a camera, a bar or a box collider on its object it removes itself when it wakes.
class OvUIProgBarTouch final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  /// Sets the bar from a world point on the collider (only x counts), then selects the bar's key
  /// navigation. A collider without width is ignored.
  void ApplyHit(engine::Vec3 point);

  engine::Ref<engine::Camera> m_touchCamera;

private:
  void TryScreenPoint(engine::Vec3 screen);

  engine::Ref<OvUIProgBar> m_cachedProgBar;
  engine::Ref<engine::BoxCollider> m_cachedBoxCollider;
  engine::Ref<OvUIButtonKeys> m_buttonKeys;   // may be absent
};

}  // namespace game
