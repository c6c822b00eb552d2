#pragma once

#include "framework/events/delegate.h"

namespace game {

/// A small clock that tells its listeners that a frame has passed, for code that needs a per-frame tick
/// without being a component. Every event passes the service itself. Listeners are called in
/// subscription order under the Delegate's snapshot and liveness rules.
class FrameService {
public:
  virtual ~FrameService() = default;

  Delegate<FrameService&> UpdateFrame{"FrameService.UpdateFrame"};
  /// Raised only by services whose time can be reset, before and after the reset.
  Delegate<FrameService&> WillResetTime{"FrameService.WillResetTime"};
  Delegate<FrameService&> DidResetTime{"FrameService.DidResetTime"};

  /// Seconds.
  virtual float time() const = 0;
  /// Seconds of the last frame.
  virtual float deltaTime() const = 0;
  /// Throws NotSupportedError on services whose time is the engine's.
  virtual void ResetTime() = 0;
};

}  // namespace game
