#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// For a test scene: while the left mouse button is held its object follows the pointer, keeping its
/// depth from the main camera.
class FollowMouse final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Update() override;
};

/// For a test scene: its frame update does nothing, so a button's own input can be watched alone.
class ButtonInputTest final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Update() override {}
};

}  // namespace game
