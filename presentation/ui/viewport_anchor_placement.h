#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/render/camera.h"
#include "presentation/ui/layout_placement.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Pins its object to an edge, corner or middle of a camera's view, plus an offset (in world space, or
/// in the parent's space with m_localOffset). Repositioning is idempotent: the offset applied by the last
/// call is taken away first, so repeated calls land where one call does, and a move made by anything else
/// in between is kept.
class ViewportAnchorPlacement final : public LayoutPlacement {
public:
  enum class VerticalAnchor : int { NONE = 0, TOP = 1, BOTTOM = 2, MIDDLE = 3 };
  enum class HorizontalAnchor : int { NONE = 0, LEFT = 1, RIGHT = 2, CENTER = 3 };

  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnEnable() override;

  /// The set camera, else the first on the object or its ancestors, else the main camera; kept once found.
  engine::Camera* layoutCamera();
  void SetLayoutCamera(engine::Camera* camera) { m_camera = camera; }

  void Reposition() override { Reposition(layoutCamera()); }
  void Reposition(engine::Camera* camera) override;

  bool m_repositionOnStart = false;
  engine::Ref<engine::Camera> m_camera;
  engine::Vec3 m_offset{};
  bool m_localOffset = false;
  VerticalAnchor m_verticalAnchor = VerticalAnchor::NONE;
  HorizontalAnchor m_horizontalAnchor = HorizontalAnchor::NONE;

private:
  bool m_hasApplied = false;
  bool m_appliedLocal = false;
  engine::Vec3 m_appliedOffset{};
};

}  // namespace game
