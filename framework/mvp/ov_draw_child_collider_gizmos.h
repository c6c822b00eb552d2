#pragma once

#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"

namespace engine {
class Collider;
}

namespace game {

/// Draws a wire box around every collider of its object and its active children, through the engine's
/// debug lines (shown only when the run asked for them), so level builders can see the colliders.
class OvDrawChildColliderGizmos final : public engine::Component {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_color", m_color); }
  void LateUpdate() override;

private:
  engine::Color m_color{0.0f, 1.0f, 0.0f, 1.0f};
  std::vector<engine::Collider*> m_colliders;   // reused each frame
};

}  // namespace game
