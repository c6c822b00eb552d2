#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A level designer's aid that keeps an object on a grid while the level is edited; in play it removes
/// itself at its first frame.
class SnapToGrid final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  engine::Vec3 gridSize{1.0f, 1.0f, 1.0f};
};

}  // namespace game
