#pragma once

#include <functional>
#include <memory>

#include "framework/transitions/transition_base.h"

namespace game {

/// Maps (start, distance, elapsedTime, duration) to a value; timed transitions call it with
/// (0, 1, timeIn, dur) to turn elapsed time into the displayed fraction.
using EasingFunction = std::function<float(float, float, float, float)>;

/// A transition that runs for `dur` seconds and shows itself at an eased fraction each update (quadratic
/// ease-out unless set). It completes at the update where the elapsed time reaches `dur`; completion does
/// not set the display again. A duration of 0 completes at the first update, showing the end (the easing
/// logs that duration).
class TimedTransitionBase : public TransitionBase {
public:
  TimedTransitionBase();

  float timeIn() const { return m_timeIn; }
  /// Linear fraction of the duration, 0 when dur <= 0.
  float pctComplete() const;
  float dur() const { return m_dur; }
  void SetDur(float seconds) { m_dur = seconds; }

  std::shared_ptr<TimedTransitionBase> WithDur(float seconds);
  std::shared_ptr<TimedTransitionBase> WithDelay(float seconds);
  std::shared_ptr<TimedTransitionBase> WithEasingFunction(EasingFunction f);

protected:
  void DoUpdateTransition(float time, float deltaTime) override;
  /// Shows the transition at this eased fraction.
  virtual void SetDisplayPctComplete(float pct) = 0;

private:
  EasingFunction m_easingFunction;
  float m_timeIn = 0.0f;   // seconds since the start time, clamped to 0..dur
  float m_dur = 0.0f;      // seconds
};

}  // namespace game
