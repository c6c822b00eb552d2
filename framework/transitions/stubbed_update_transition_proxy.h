#pragma once

#include <memory>

#include "framework/transitions/jit_transition.h"
#include "framework/transitions/proxy_transition_base.h"

namespace game {

/// Follows a transition that someone else starts and drives: it neither starts nor updates it, and
/// completes when it does (or completes it when completed itself).
class StubbedUpdateTransitionProxy final : public ProxyTransitionBase {
public:
  using ProxyTransitionBase::StartTransition;

  explicit StubbedUpdateTransitionProxy(TransitionPtr transition) : m_transition(std::move(transition)) {}
  static std::shared_ptr<StubbedUpdateTransitionProxy> JIT(TransitionFactory factory) {
    return std::make_shared<StubbedUpdateTransitionProxy>(std::make_shared<JITTransition>(std::move(factory)));
  }

  void StartTransition(float /*time*/, bool /*andRun*/) override { ObtainProxy(); }
  void UpdateTransition(float /*time*/, float /*deltaTime*/) override {}

protected:
  TransitionPtr CreateTransition() override { return m_transition; }

private:
  TransitionPtr m_transition;
};

}  // namespace game
