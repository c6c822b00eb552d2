#pragma once

#include <functional>

#include "engine/core/scene/component.h"

namespace game {

/// Ticks the sound-effect pool once per engine frame and tells it when its object is destroyed.
///
/// SEAM: stands in for the framework's EngineFrameService (the per-frame tick) and OvDestroyEventProbe
/// (the destroy notice) until those land; then the pool adds those two components instead and this
/// file goes.
class AudioPoolTicker final : public engine::Component {
public:
  /// Called each frame with the engine's frame delta.
  std::function<void(float)> updateFrame;
  /// Called once when the component is destroyed.
  std::function<void()> destroyed;

  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
