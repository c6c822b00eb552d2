#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "framework/events/delegate.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// A parameterless callback as animations take it: a target's method, identified by target and method
/// so that removing "the same callback" finds it, and skipped once its target has died.
struct AnimCallback {
  ListenerKey key;
  ListenerLife life;
  std::function<void()> fn;

  template <class C>
  static AnimCallback Of(C& target, void (C::*method)()) {
    return AnimCallback{Delegate<>::KeyOf(target, method), ListenerLife::Of(target), [&target, method] { (target.*method)(); }};
  }
  void AddTo(Delegate<>& list) const { list.AddEntry(key, life, fn); }
  void RemoveFrom(Delegate<>& list) const { list.RemoveLast(key); }
};

/// What a back-end's NotSupportedError says for an operation it does not offer.
inline constexpr const char* ANIM_NOT_SUPPORTED = "Implement me if you want this functionality.";

/// Every animated thing of the game, whatever draws it (bone animation, sprite frames, particles, legacy
/// clips, a group, widget tweens or nothing). Gameplay code plays, queues, pauses and stops clips by name
/// and never knows which technique is behind it. Not every back-end supports every operation: the
/// unsupported ones throw NotSupportedError or NotImplementedError, warn and answer a neutral value, or
/// do nothing, as each back-end documents.
///
/// SetNormalizedTime differs by back-end: sprite frames play on from that frame; bone animation shows the
/// clip at that time without playing it (and without its completion timer); legacy clips play and then
/// jump to that time.
class Anim {
public:
  virtual ~Anim() = default;

  /// Called when a clip has run to its end (each back-end says when, or that it does not support it).
  virtual void AddClipCompleted(const AnimCallback& callback) = 0;
  virtual void RemoveClipCompleted(const AnimCallback& callback) = 0;
  /// The end of each cycle of a looping clip; no back-end supports it.
  virtual void AddLoopCycleCompleted(const AnimCallback& callback) = 0;
  virtual void RemoveLoopCycleCompleted(const AnimCallback& callback) = 0;

  virtual engine::Transform& transform() = 0;
  virtual engine::SceneObject& sceneObject() = 0;
  /// Opacity, 0 transparent to 1 opaque.
  virtual float alpha() = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual engine::Color color() = 0;
  virtual void SetColor(engine::Color color) = 0;
  virtual bool isHidden() = 0;
  virtual void SetIsHidden(bool hidden) = 0;
  /// The clip playing now; absent when none.
  virtual std::optional<std::string> currentClip() = 0;
  virtual std::vector<std::string> clipNames() = 0;
  virtual bool isPlaying() = 0;
  /// Whether the drawn area overlaps, in x and y, what the camera sees.
  virtual bool OnCamera(engine::Camera* camera) = 0;
  /// World box of the drawn area.
  virtual engine::Bounds bounds() = 0;
  /// Playback rate multiplier, 1 = authored speed.
  virtual float speed() = 0;
  virtual void SetSpeed(float speed) = 0;
  /// 0 at the current clip's start, 1 at its end.
  virtual float normalizedTime() = 0;
  /// True freezes the animation where it is; false lets it run on. Repeats are harmless.
  virtual void Pause(bool pause) = 0;
  /// Plays the default clip.
  virtual void Play() = 0;
  /// Plays the named clip from its start.
  virtual void Play(std::string_view clip) = 0;
  /// Plays the named clip once the current one has ended.
  virtual void Queue(std::string_view clip) = 0;
  /// Plays the named clip unless it is already playing.
  virtual void PlayIfNotPlaying(std::string_view clip) = 0;
  virtual void Stop() = 0;
  virtual bool HasClip(std::string_view clip) = 0;
  virtual bool IsPlaying(std::string_view clip) = 0;
  /// Seconds at speed 1; 0 when there is no such clip.
  virtual float GetLength(std::string_view clip) = 0;
  /// Shows the named clip at t (0..1); see the class comment for how back-ends differ.
  virtual void SetNormalizedTime(std::string_view clip, float t) = 0;
  /// Plays one clip, chosen at random, among those whose names start with `prefix`.
  virtual void PlayRandomClip(std::string_view prefix) = 0;
};

}  // namespace game
