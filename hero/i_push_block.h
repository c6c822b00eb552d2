#pragma once

#include "engine/core/math/vec2.h"

namespace game {

class BaseController;

/// What the hero's block actions need of a push block: its velocity, the two flags they keep on it while
/// he holds and moves it, whether its component is enabled, and its box controller (whose collider bounds
/// the actions compare with the hero's). Implemented by the level objects' push block; the hero finds it
/// on the object of a collider his side probe hits.
class IPushBlock {
public:
  virtual ~IPushBlock() = default;

  virtual engine::Vec2 velocity() const = 0;
  virtual void SetVelocity(engine::Vec2 value) = 0;
  /// True while the hero moves the block: its scrape sound plays.
  virtual void SetQuibIsCurrentlyMoving(bool value) = 0;
  /// True while the hero holds the block.
  virtual void SetQuibIsGrabbingMe(bool value) = 0;
  /// The component's own enabled flag: a disabled block is not pushable.
  virtual bool enabled() const = 0;
  /// The block's box controller; null before its set-up found one.
  virtual BaseController* controller() const = 0;
};

}  // namespace game
