/*
 * Lets transition components act as front ends for a transition object that the derived class
 * supplies. Starting announces the transition to the receivers on the object and then passes the
 * call on. The timed operations each ask timedTransitionDelegate() anew and forward to what it
 * returns; without a delegate, getters give 0 and setters do nothing.
 */
#include "presentation/transitions/ov_transition_base.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/messages.h"
#include "framework/transitions/timed_transition_base.h"

namespace game {

void OvTransitionBase::Fields(engine::FieldSink& f) { f.Add("m_transitionName", m_transitionName); }

void OvTransitionBase::StartTransition(float time, bool andRun) {
  Transition* delegate = Delegate();
  if (delegate == nullptr) return;
  // A call during a run is still forwarded but not announced again, so receivers hear of one start
  // per run. The test and the message come before the forwarding, as the delegate may count as
  // running afterwards.
  if (!delegate->isTransitionRunning()) {
    const std::string name = transitionName();   // a receiver may rename us
    engine::SendToComponents<OnTransitionStartReceiver>(
        Object(), [&name](OnTransitionStartReceiver& r) { r.OnTransitionStart(name); });
  }
  delegate->StartTransition(time, andRun);
}

void OvTimedTransition::Fields(engine::FieldSink& f) { f.Add("m_transitionName", m_transitionName); }

// Returns a bare pointer after the temporary shared pointer is gone, so the derived class must
// keep an owner of its own, as FromToTranslationComp does with m_transition.
Transition* OvTimedTransition::DelegateTransition() { return timedTransitionDelegate().get(); }

float OvTimedTransition::timeIn() {
  auto d = timedTransitionDelegate();
  return d ? d->timeIn() : 0.0f;
}

// Without a delegate the progress reads 0, the same as a transition that has not begun, so it
// cannot be used to tell the two apart.
float OvTimedTransition::pctComplete() {
  auto d = timedTransitionDelegate();
  return d ? d->pctComplete() : 0.0f;
}

float OvTimedTransition::dur() {
  auto d = timedTransitionDelegate();
  return d ? d->dur() : 0.0f;
}

void OvTimedTransition::SetDur(float seconds) {
  if (auto d = timedTransitionDelegate()) d->SetDur(seconds);
}

float OvTimedTransition::delay() {
  auto d = timedTransitionDelegate();
  return d ? d->delay() : 0.0f;
}

void OvTimedTransition::SetDelay(float seconds) {
  if (auto d = timedTransitionDelegate()) d->SetDelay(seconds);
}

// The With methods return the component, not the delegate, so a chain such as
// WithDur(2).WithDelay(1) goes on even when there is no delegate to receive the values.
OvTimedTransition& OvTimedTransition::WithDelay(float seconds) {
  SetDelay(seconds);
  return *this;
}

OvTimedTransition& OvTimedTransition::WithEasingFunction(EasingFunction f) {
  if (auto d = timedTransitionDelegate()) d->WithEasingFunction(std::move(f));
  return *this;
}

OvTimedTransition& OvTimedTransition::WithDur(float seconds) {
  SetDur(seconds);
  return *this;
}

}  // namespace game
