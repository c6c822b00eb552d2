#include "framework/transitions/proxy_transition_base.h"

#include <memory>

namespace game {

ProxyTransitionBase::~ProxyTransitionBase() { Unlink(); }

Transition* ProxyTransitionBase::ObtainProxy() {
  if (m_proxyTransition) return m_proxyTransition.get();
  TransitionPtr made = CreateTransition();
  if (!made) return nullptr;
  m_proxyTransition = std::move(made);
  std::weak_ptr<Transition> weakSelf = weak_from_this();
  m_link = m_proxyTransition->Completed.Add([weakSelf](Transition&) {
    if (TransitionPtr self = weakSelf.lock()) static_cast<ProxyTransitionBase&>(*self).OnProxyCompleted();
  });
  return m_proxyTransition.get();
}

void ProxyTransitionBase::StartTransition(float time, bool andRun) {
  if (isTransitionRunning()) return;
  if (Transition* proxy = ObtainProxy()) proxy->StartTransition(time, andRun);
  else CompleteWithNothingMade();
}

void ProxyTransitionBase::UpdateTransition(float time, float deltaTime) {
  if (m_proxyTransition) m_proxyTransition->UpdateTransition(time, deltaTime);
}

bool ProxyTransitionBase::isTransitionRunning() const {
  return m_proxyTransition && m_proxyTransition->isTransitionRunning();
}

void ProxyTransitionBase::OnProxyCompleted() {
  const TransitionPtr keep = Self();   // a handler may drop the last owner of this proxy
  m_isTransitionComplete = true;
  Unlink();
  RaiseCompletedOnce();
}

void ProxyTransitionBase::CompleteWith(bool early) {
  const TransitionPtr keep = Self();
  m_isTransitionComplete = true;
  if (Transition* proxy = ObtainProxy()) {
    if (early) proxy->CompleteEarly();
    else proxy->Complete();
  }
  Unlink();
  RaiseCompletedOnce();
}

void ProxyTransitionBase::CompleteWithNothingMade() {
  // The factory was asked a moment ago and gave nothing: asking again to complete would run it twice
  // for one start (a factory with side effects, or branch conditions, would see both calls).
  const TransitionPtr keep = Self();
  m_isTransitionComplete = true;
  RaiseCompletedOnce();
}

void ProxyTransitionBase::RaiseCompletedOnce() {
  if (!m_hasDispatchedCompleted && Completed.HasHandlers()) {
    m_hasDispatchedCompleted = true;
    Completed.Raise(*this);
  }
}

void ProxyTransitionBase::Unlink() {
  if (m_link != 0 && m_proxyTransition) m_proxyTransition->Completed.Remove(m_link);
  m_link = 0;
}

}  // namespace game
