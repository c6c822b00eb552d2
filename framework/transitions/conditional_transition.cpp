/*
 * Collects pairs of condition and transition plus an optional fallback, and picks one of them when
 * CreateTransition is called.
 */
#include "framework/transitions/conditional_transition.h"

#include "framework/transitions/jit_transition.h"

namespace game {

ConditionalTransition::Ptr ConditionalTransition::If(std::function<bool()> condition, TransitionPtr transition) {
  m_ifBranches.emplace_back(std::move(condition), std::move(transition));
  return SelfConditional();
}

// The factory is wrapped in a JITTransition, so both kinds of branch are stored alike.
ConditionalTransition::Ptr ConditionalTransition::If_JIT(std::function<bool()> condition, TransitionFactory factory) {
  return If(std::move(condition), std::make_shared<JITTransition>(std::move(factory)));
}

ConditionalTransition::Ptr ConditionalTransition::Else(TransitionPtr transition) {
  // A later Else replaces the earlier one.
  m_elseTransition = std::move(transition);
  return SelfConditional();
}

ConditionalTransition::Ptr ConditionalTransition::Else_JIT(TransitionFactory factory) {
  return Else(std::make_shared<JITTransition>(std::move(factory)));
}

// Conditions are tested in the order added and the first that holds wins: with false, true, true
// the second branch is returned and the third condition is not evaluated.
TransitionPtr ConditionalTransition::CreateTransition() {
  for (std::size_t i = 0; i < m_ifBranches.size(); ++i) {
    if (m_ifBranches[i].isConditionMet()) return m_ifBranches[i].transition();
  }
  return m_elseTransition;
}

}  // namespace game
