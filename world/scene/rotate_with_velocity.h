#pragma once

#include <optional>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace game {

/// Turns its object so its up axis points the way it moved since the last frame (a falling leaf, a
/// thrown blade); standing still keeps the last heading.
class RotateWithVelocity final : public engine::Component {
public:
  void LateUpdate() override;

private:
  std::optional<engine::Vec3> m_direction;
  std::optional<engine::Vec3> m_previousPosition;
};

}  // namespace game
