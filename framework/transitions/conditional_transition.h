#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/transitions/proxy_transition_base.h"

namespace game {

/// One branch of a conditional transition.
class ConditionTransitionPair {
public:
  ConditionTransitionPair(std::function<bool()> condition, TransitionPtr transition)
      : m_transition(std::move(transition)), m_condition(std::move(condition)) {}
  const TransitionPtr& transition() const { return m_transition; }
  void SetTransition(TransitionPtr t) { m_transition = std::move(t); }
  bool isConditionMet() const { return m_condition && m_condition(); }

private:
  TransitionPtr m_transition;
  std::function<bool()> m_condition;
};

/// Takes the transition of the first branch whose condition holds, else the else transition. The choice
/// is made once, at the first start or completion; conditions after the first true one are not asked.
/// With no branch taken and no else it completes as soon as it is started.
class ConditionalTransition final : public ProxyTransitionBase {
public:
  using Ptr = std::shared_ptr<ConditionalTransition>;

  Ptr If(std::function<bool()> condition, TransitionPtr transition);
  Ptr If_JIT(std::function<bool()> condition, TransitionFactory factory);
  Ptr Else(TransitionPtr transition);
  Ptr Else_JIT(TransitionFactory factory);

protected:
  TransitionPtr CreateTransition() override;

private:
  Ptr SelfConditional() { return std::static_pointer_cast<ConditionalTransition>(Self()); }

  std::vector<ConditionTransitionPair> m_ifBranches;
  TransitionPtr m_elseTransition;
};

}  // namespace game
