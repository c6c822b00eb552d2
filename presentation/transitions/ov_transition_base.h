#pragma once

#include <memory>

#include "framework/transitions/timed_transition_base.h"
#include "presentation/transitions/transition_component.h"

namespace game {

/// Base of the transition components whose delegate is any transition. A start by a chain or a join (a
/// time and a run flag) while the delegate is not running first tells every component of the object
/// "OnTransitionStart" with this component's name, so a sound can play as a panel comes in.
class OvTransitionBase : public TransitionComponent {
public:
  void Fields(engine::FieldSink& f);

  using TransitionComponent::StartTransition;
  void StartTransition(float time, bool andRun) override;

  /// The transition every operation goes to; built on first request and kept.
  virtual TransitionPtr transitionDelegate() = 0;

protected:
  Transition* DelegateTransition() override { return transitionDelegate().get(); }
};

/// Base of the transition components whose delegate is a timed transition: the duration, delay and
/// easing are the delegate's. No start message.
class OvTimedTransition : public TransitionComponent {
public:
  void Fields(engine::FieldSink& f);

  virtual std::shared_ptr<TimedTransitionBase> timedTransitionDelegate() = 0;

  float timeIn();
  float pctComplete();
  float dur();
  void SetDur(float seconds);
  float delay();
  void SetDelay(float seconds);
  OvTimedTransition& WithDelay(float seconds);
  OvTimedTransition& WithEasingFunction(EasingFunction f);
  OvTimedTransition& WithDur(float seconds);

protected:
  Transition* DelegateTransition() override;
};

}  // namespace game
