#pragma once

#include "framework/transitions/proxy_transition_base.h"

namespace game {

/// A step built when it is first started or completed, from state that exists only then.
class JITTransition final : public ProxyTransitionBase {
public:
  explicit JITTransition(TransitionFactory factory) : m_transitionFactory(std::move(factory)) {}

protected:
  TransitionPtr CreateTransition() override { return m_transitionFactory ? m_transitionFactory() : nullptr; }

private:
  TransitionFactory m_transitionFactory;
};

}  // namespace game
