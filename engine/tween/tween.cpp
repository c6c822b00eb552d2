/*
 * Passes tween requests for a scene object on to the TweenRunner component on that object.
 * Starting a tween adds the runner if there is none, while stopping and querying only look for an
 * existing one.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/core/scene/scene_object.h"
#include "engine/tween/tween_runner.h"

namespace engine::tween {

namespace {

TweenRunner* RunnerOf(const SceneObject& object) { return object.GetComponentExact<TweenRunner>(); }

TweenRunner* RunnerFor(SceneObject& object) {
  // An object that is destroyed or about to be gets no runner; the start request is dropped
  // silently, onComplete included.
  if (object.IsDestroyed() || object.IsDestroyRequested()) return nullptr;
  if (TweenRunner* runner = RunnerOf(object)) return runner;
  return &object.AddComponent<TweenRunner>();
}

}  // namespace

void MoveTo(SceneObject& object, MoveArgs args) {
  if (TweenRunner* runner = RunnerFor(object)) runner->StartMove(std::move(args));
}

void ShakePosition(SceneObject& object, ShakeArgs args) {
  if (TweenRunner* runner = RunnerFor(object)) runner->StartShake(TweenKind::ShakePosition, std::move(args));
}

void ShakeRotation(SceneObject& object, ShakeArgs args) {
  if (TweenRunner* runner = RunnerFor(object)) runner->StartShake(TweenKind::ShakeRotation, std::move(args));
}

void Stop(SceneObject& object) {
  // Only full destruction is tested here, so tweens can still be stopped on an object whose
  // destruction has merely been requested.
  if (object.IsDestroyed()) return;
  if (TweenRunner* runner = RunnerOf(object)) runner->StopAll();
}

void Stop(SceneObject& object, TweenKind kind) {
  if (object.IsDestroyed()) return;
  if (TweenRunner* runner = RunnerOf(object)) runner->Stop(kind);
}

bool IsRunning(const SceneObject& object, TweenKind kind) {
  if (object.IsDestroyed()) return false;
  const TweenRunner* runner = RunnerOf(object);
  return runner != nullptr && runner->IsRunning(kind);
}

}  // namespace engine::tween
