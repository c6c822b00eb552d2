#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

/// Marks where the second screen's map camera stands.
class MapGamepadMapCameraTarget final : public engine::Component {};

/// The second screen's map camera: at its first frame it moves to the scene's camera target.
class MapGamepadMapCamera final : public engine::Component {
public:
  void Start() override;

  engine::Ref<MapGamepadMapCameraTarget> m_target;
};

}  // namespace game
