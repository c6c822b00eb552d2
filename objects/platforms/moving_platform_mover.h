#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

class MovingPlatform;

/// Reports the move of a platform that an animation moves between the frame update and the late frame
/// update: every frame, the zero move included, since a zero report is part of the carry's mean.
class MovingPlatformMover final : public engine::Component {
public:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  engine::Vec3 previousPosition{};

private:
  engine::Ref<MovingPlatform> m_movingPlatform;
};

}  // namespace game
