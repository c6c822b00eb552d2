#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Outlines the part of an orthographic camera's view that a television is sure to show (85 % of each
/// side about the centre), in yellow, in runs started with --debug-lines.
class ShowOverscanBoundary final : public engine::Component {
public:
  static constexpr float SAFE_SCALE = 0.85f;

  void Fields(engine::FieldSink&) {}
  void LateUpdate() override;
};

}  // namespace game
