#pragma once

#include <string>

#include "framework/transitions/transition.h"

namespace game {

/// Stands for a transition made on demand (at the first start or completion). Its own completeness is
/// permanent and its `Completed` fires once. It listens to the proxied transition's `Completed` only until
/// it completes or is freed, and the handler holds it weakly, so reusing one proxied transition under many
/// short-lived proxies leaves no handlers behind.
class ProxyTransitionBase : public Transition {
public:
  using Transition::StartTransition;

  ~ProxyTransitionBase() override;

  const std::string& transitionName() const override { return m_transitionName; }
  void SetTransitionName(std::string name) override { m_transitionName = std::move(name); }

  /// With run, the proxied transition (not the proxy) goes to the runner; with none, the proxy completes
  /// without asking for one again.
  void StartTransition(float time, bool andRun) override;
  void UpdateTransition(float time, float deltaTime) override;
  void Complete() override { CompleteWith(false); }
  void CompleteEarly() override { CompleteWith(true); }
  bool isTransitionComplete() const override { return m_isTransitionComplete; }
  bool isTransitionRunning() const override;

  /// The proxied transition if it was made; does not make it.
  const TransitionPtr& proxyTransition() const { return m_proxyTransition; }
  bool hasDispatchedCompleted() const { return m_hasDispatchedCompleted; }

protected:
  /// Makes the proxied transition; null is allowed and is not remembered, so the next start or completion
  /// asks again (each asks once).
  virtual TransitionPtr CreateTransition() = 0;
  /// The proxied transition, made (and linked) when missing.
  Transition* ObtainProxy();

private:
  void OnProxyCompleted();
  void CompleteWith(bool early);
  /// Completes a start that found no proxied transition.
  void CompleteWithNothingMade();
  /// Raises `Completed` the first time a completion finds handlers; never again after that.
  void RaiseCompletedOnce();
  void Unlink();

  std::string m_transitionName;
  bool m_isTransitionComplete = false;
  TransitionPtr m_proxyTransition;
  TransitionEvent::Id m_link = 0;   // our handler on the proxied transition's Completed
  bool m_hasDispatchedCompleted = false;
};

}  // namespace game
