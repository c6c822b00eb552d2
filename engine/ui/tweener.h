#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/callback_list.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

enum class TweenStyle : std::uint8_t { Once, Loop, PingPong };
enum class TweenMethod : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
enum class TweenDirection : std::int8_t { Reverse = -1, Forward = 1 };

/// The eased value of `method` at t in [0, 1]; `steeper` gives the cubic forms of the ease curves.
float EvaluateTweenMethod(TweenMethod method, bool steeper, float t);

/// Base of the toolkit's tween components: runs a factor from 0 to 1 (or back) over `duration`
/// seconds after `startDelay`, eases it by `method` (or the keyframes of `curve`) and hands the value
/// to the kind, which applies it between its `from` and `to`.
///
/// A once tweener is enabled exactly while it runs: at its end it samples the end value, disables
/// itself, then raises onFinished once. Loop and ping-pong tweeners never finish. `to` may be written
/// while it runs: the next frame samples the new target, without restarting or lengthening. Time is
/// the scaled frame delta, or real time with `ignoreTimeScale`.
class Tweener : public Component {
public:
  void Fields(FieldSink& f);
  void OnEnable() override;
  void Update() override;

  float duration() const { return m_duration; }
  void SetDuration(float seconds) { m_duration = seconds; }
  float startDelay() const { return m_startDelay; }
  void SetStartDelay(float seconds) { m_startDelay = seconds; }
  TweenStyle style() const { return m_style; }
  void SetStyle(TweenStyle style) { m_style = style; }
  /// Writable while running.
  TweenMethod method() const { return m_method; }
  void SetMethod(TweenMethod method) { m_method = method; }
  bool steeperCurves() const { return m_steeperCurves; }
  void SetSteeperCurves(bool steeper) { m_steeperCurves = steeper; }
  /// Keyframes (time, value), times rising from 0 to 1, linear between them; empty uses `method`.
  const std::vector<Vec2>& curve() const { return m_curve; }
  void SetCurve(std::vector<Vec2> keys) { m_curve = std::move(keys); }
  bool ignoreTimeScale() const { return m_ignoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }
  float tweenFactor() const { return m_factor; }
  void SetTweenFactor(float factor);
  TweenDirection direction() const { return m_direction; }

  /// Raised once when a once tweener ends (never by Sample).
  CallbackList onFinished;

  /// Runs from the current factor towards the end (forward) or the beginning (reverse), enabling it.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  /// Turns the direction around and runs.
  void Toggle();
  /// Puts the factor at the start of the current direction (0 forward, 1 reverse) and samples it.
  void ResetToBeginning();
  /// Applies the eased value at `factor`; never raises onFinished.
  void Sample(float factor, bool isFinished);

  /// The object's tweener of kind T, or a new one; from = the current value, to = `to`, factor 0,
  /// forward, once, enabled.
  template <class T>
  static T& Begin(SceneObject& object, float duration, typename T::Value to) {
    T* tweener = object.GetComponentExact<T>();
    if (tweener == nullptr) tweener = &object.AddComponent<T>();
    tweener->m_duration = duration;
    tweener->m_factor = 0.0f;
    tweener->m_direction = TweenDirection::Forward;
    tweener->m_style = TweenStyle::Once;
    tweener->m_curve.clear();
    tweener->from = tweener->CurrentValue();
    tweener->to = to;
    if (tweener->IsEnabled()) tweener->m_delayLeft = tweener->m_startDelay;
    tweener->SetEnabled(true);
    return *tweener;
  }

protected:
  /// Applies the eased value (0 at from, 1 at to; may leave 0..1 for some curves).
  virtual void OnUpdate(float value, bool isFinished) = 0;

private:
  float m_duration = 1.0f;              // seconds
  float m_startDelay = 0.0f;            // seconds before each run that the component is enabled for
  TweenStyle m_style = TweenStyle::Once;
  TweenMethod m_method = TweenMethod::Linear;
  bool m_steeperCurves = false;
  std::vector<Vec2> m_curve;
  bool m_ignoreTimeScale = false;
  float m_factor = 0.0f;
  TweenDirection m_direction = TweenDirection::Forward;
  float m_delayLeft = 0.0f;
};

}  // namespace engine::ui
