#pragma once

#include "engine/core/scene/component.h"
#include "framework/frames/frame_service.h"

namespace game {

/// A frame service driven by its component's frame hook, on the engine's frame time. The sound-effect
/// manager puts one on its pool object and learns through Destroyed when that object goes.
class EngineFrameService final : public engine::Component, public FrameService {
public:
  void Update() override;
  void OnDestroy() override;

  float time() const override;
  float deltaTime() const override;
  /// Not supported: throws NotSupportedError and changes nothing.
  void ResetTime() override;

  /// Raised once, when this component is destroyed; no UpdateFrame follows it.
  Delegate<> Destroyed{"EngineFrameService.Destroyed"};

private:
  bool m_destroyed = false;
};

}  // namespace game
