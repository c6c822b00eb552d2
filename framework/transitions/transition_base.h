#pragma once

#include <string>

#include "framework/transitions/transition.h"

namespace game {

/// The common life of a transition: idle, running after a start, complete after its own end or a
/// Complete/CompleteEarly. Subclasses fill in the four hooks; each start runs DoStartTransition once,
/// updates run DoUpdateTransition from the (delayed) start time on, and completion runs DoComplete or
/// DoCompleteEarly and then raises `Completed`.
class TransitionBase : public Transition {
public:
  using Transition::StartTransition;

  const std::string& transitionName() const override { return m_transitionName; }
  void SetTransitionName(std::string name) override { m_transitionName = std::move(name); }

  /// Starts afresh unless running (startTime = time + delay), then with `andRun` hands the transition to
  /// the runner whether it was running or not.
  void StartTransition(float time, bool andRun) override;
  /// Calls DoUpdateTransition when not complete and time >= startTime; it does not check the start.
  void UpdateTransition(float time, float deltaTime) override;
  void Complete() override { CompleteWith(false); }
  void CompleteEarly() override { CompleteWith(true); }
  bool isTransitionComplete() const override { return m_isTransitionComplete; }
  bool isTransitionRunning() const override { return m_isTransitionRunning; }

  virtual float delay() const { return m_delay; }
  virtual void SetDelay(float seconds) { m_delay = seconds; }
  float startTime() const { return m_startTime; }

protected:
  /// Given the undelayed start time.
  virtual void DoStartTransition(float time) { (void)time; }
  virtual void DoUpdateTransition(float time, float deltaTime) {
    (void)time;
    (void)deltaTime;
  }
  virtual void DoComplete() {}
  virtual void DoCompleteEarly() { DoComplete(); }

private:
  void CompleteWith(bool early);

  std::string m_transitionName;
  bool m_isTransitionRunning = false;
  float m_delay = 0.0f;            // seconds between the start and the first update
  bool m_isTransitionComplete = false;
  float m_startTime = 0.0f;        // scaled engine seconds
};

}  // namespace game
