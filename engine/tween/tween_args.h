#pragma once

#include <functional>

#include "engine/core/math/vec3.h"
#include "engine/tween/easing.h"

namespace engine::tween {

/// Whether a tween works on the world pose or on the pose relative to the parent.
enum class Space { World, Local };

/// What a move does when it reaches its end: stop, start again from the beginning, or come back.
enum class LoopType { None, Loop, PingPong };

/// The tweens an object can run at once, one of each kind.
enum class TweenKind { Move, ShakePosition, ShakeRotation };

/// Arguments of MoveTo, written with designated initialisers:
///   tween::MoveTo(box, {.position = target, .time = 1, .ignoreTimeScale = true});
struct MoveArgs {
  Vec3 position{};                        // where the move ends, in `space`
  float time = 1.0f;                      // seconds; 0 or less lands on the target in the first frame
  float delay = 0.0f;                     // seconds before the move starts
  Easing easing = Easing::EaseInOutSine;
  Space space = Space::World;
  bool ignoreTimeScale = false;           // true: real (unscaled) seconds
  LoopType loop = LoopType::None;         // looping moves never complete
  std::function<void()> onComplete = {};  // once, after the final position is applied
};

/// Arguments of ShakePosition (amount in world units per axis) and ShakeRotation (degrees per axis).
struct ShakeArgs {
  Vec3 amount{};
  float time = 1.0f;                      // seconds
  float delay = 0.0f;
  Space space = Space::Local;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete = {};  // once, after the start value is restored
};

}  // namespace engine::tween
