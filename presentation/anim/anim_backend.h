#pragma once

#include "presentation/anim/anim.h"

namespace game {

/// Base of the back-ends behind OvAnim. A back-end always animates its component's own object, so the
/// transform and scene object are answered here, from the transform it is made with. The subscriptions
/// most back-ends do not offer throw NotSupportedError(ANIM_NOT_SUPPORTED) here, once for all: loop-cycle
/// subscriptions always, clip-completed ones unless the back-end keeps a list (CompletingAnim) or says
/// otherwise.
class AnimBackend : public Anim {
public:
  explicit AnimBackend(engine::Transform& transform) : m_transform(&transform) {}

  void AddClipCompleted(const AnimCallback& callback) override;
  void RemoveClipCompleted(const AnimCallback& callback) override;
  void AddLoopCycleCompleted(const AnimCallback& callback) override;
  void RemoveLoopCycleCompleted(const AnimCallback& callback) override;
  engine::Transform& transform() override { return *m_transform; }
  engine::SceneObject& sceneObject() override;

private:
  engine::Transform* m_transform;   // the owning component's; lives as long as the back-end
};

/// A back-end that tells the end of a clip through its own listener list, `ClipCompleted`.
class CompletingAnim : public AnimBackend {
public:
  /// `listName` names the list in the error line of a throwing listener; a string literal.
  CompletingAnim(engine::Transform& transform, const char* listName)
      : AnimBackend(transform), ClipCompleted(listName) {}

  Delegate<> ClipCompleted;

  void AddClipCompleted(const AnimCallback& callback) override { callback.AddTo(ClipCompleted); }
  void RemoveClipCompleted(const AnimCallback& callback) override { callback.RemoveFrom(ClipCompleted); }
  void DispatchClipCompleted() { ClipCompleted.Invoke(); }
};

/// The completion timer of back-ends whose engine side tells no end of a clip: armed with a clip's
/// length, it fires once when the frame deltas added since pass that length.
class CompletionTimer {
public:
  /// `seconds` <= 0 leaves the timer disarmed.
  void Arm(float seconds) {
    m_totalTime = seconds;
    m_elapsedTime = 0.0f;
  }
  /// Adds `delta`; true on the one tick that passes the armed length, which disarms it. The timer is
  /// disarmed before the caller tells the end, so a listener that plays the clip again re-arms it.
  bool Tick(float delta) {
    if (m_totalTime <= 0.0f) return false;
    m_elapsedTime += delta;
    if (m_elapsedTime <= m_totalTime) return false;
    m_totalTime = -1.0f;
    return true;
  }

private:
  float m_totalTime = -1.0f;   // seconds; <= 0: disarmed
  float m_elapsedTime = 0.0f;  // seconds since Arm
};

}  // namespace game
