#pragma once

#include "engine/tween/tween_args.h"

namespace engine {
class SceneObject;
}

namespace engine::tween {

/// Moves `object` to `args.position`. A move already running on the object is replaced (its
/// onComplete is not called) and the new one starts from where the object is.
void MoveTo(SceneObject& object, MoveArgs args);

/// Shakes the object's position (or rotation, amount in degrees) each frame by a random offset in
/// [-amount, amount] per axis that fades out over the time, then restores the value it started from.
/// A running shake of the same kind is restored and replaced.
void ShakePosition(SceneObject& object, ShakeArgs args);
void ShakeRotation(SceneObject& object, ShakeArgs args);

/// Stops every tween of the object, or one kind; a stopped shake restores its start value. No
/// onComplete is called.
void Stop(SceneObject& object);
void Stop(SceneObject& object, TweenKind kind);

/// True while a tween of that kind is waiting out its delay or running.
bool IsRunning(const SceneObject& object, TweenKind kind);

}  // namespace engine::tween
