/*
 * Runs a list of transitions in sequence, with m_subIx marking the element in progress. Starting
 * and updating both loop, moving on as long as elements finish at once and stopping at the first
 * that needs more time. The chain completes itself when no element is left; completion from
 * outside is passed on to the elements still unfinished.
 */
#include "framework/transitions/chain_transition.h"

#include <algorithm>

#include "framework/transitions/instant_action_transition.h"
#include "framework/transitions/jit_transition.h"

namespace game {

ChainTransition::Ptr ChainTransition::Add(std::initializer_list<TransitionPtr> transitions) {
  m_subtransitions.insert(m_subtransitions.end(), transitions.begin(), transitions.end());
  return SelfChain();
}

ChainTransition::Ptr ChainTransition::AddAction(std::function<void()> action) {
  m_subtransitions.push_back(std::make_shared<InstantActionTransition>(std::vector<InstantActionTransition::Action>{std::move(action)}));
  return SelfChain();
}

ChainTransition::Ptr ChainTransition::AddNotNull(TransitionPtr transition) {
  if (transition) m_subtransitions.push_back(std::move(transition));
  return SelfChain();
}

ChainTransition::Ptr ChainTransition::AddJIT(std::initializer_list<TransitionFactory> factories) {
  for (const TransitionFactory& f : factories) {
    if (f) m_subtransitions.push_back(std::make_shared<JITTransition>(f));
  }
  return SelfChain();
}

ChainTransition::Ptr ChainTransition::Insert(std::size_t index, std::initializer_list<TransitionPtr> transitions) {
  // An index past the end appends: 10 in a chain of three becomes 3.
  index = std::min(index, m_subtransitions.size());
  m_subtransitions.insert(m_subtransitions.begin() + static_cast<std::ptrdiff_t>(index), transitions.begin(),
                          transitions.end());
  return SelfChain();
}

// Moves m_subIx forward for good. With a null, a completed and a pending element, it goes from 0
// to 2 and returns the third. An element completed beforehand is therefore never started.
Transition* ChainTransition::FindCurrent() {
  while (m_subIx >= 0 && static_cast<std::size_t>(m_subIx) < m_subtransitions.size()) {
    Transition* t = m_subtransitions[static_cast<std::size_t>(m_subIx)].get();
    if (t != nullptr && !t->isTransitionComplete()) return t;
    ++m_subIx;
  }
  return nullptr;
}

void ChainTransition::DoStartTransition(float time) {
  m_subIx = 0;
  if (FindCurrent() == nullptr) return;   // an empty chain completes at its first update
  for (;;) {
    TransitionPtr current = m_subtransitions[static_cast<std::size_t>(m_subIx)];   // kept alive while it runs
    current->StartTransition(time, false);
    if (isTransitionComplete()) return;   // a handler completed the chain from inside
    // The element needs more time; later updates carry on from m_subIx.
    if (!current->isTransitionComplete()) return;
    if (FindCurrent() == nullptr) {
      Complete();
      return;
    }
  }
}

void ChainTransition::DoUpdateTransition(float time, float deltaTime) {
  if (isTransitionComplete()) return;
  while (FindCurrent() != nullptr) {
    TransitionPtr current = m_subtransitions[static_cast<std::size_t>(m_subIx)];
    // An element reached in this pass is started and then updated with the same time and
    // deltaTime. The one begun by DoStartTransition is already running and must not be started
    // twice.
    if (!current->isTransitionRunning()) current->StartTransition(time, false);
    current->UpdateTransition(time, deltaTime);
    if (isTransitionComplete()) return;
    if (!current->isTransitionComplete()) return;
  }
  Complete();
}

void ChainTransition::CompleteElements(bool early) {
  for (std::size_t i = 0; i < m_subtransitions.size(); ++i) {
    // The index loop and the local shared pointer keep this valid if completing an element adds to
    // the chain, which may reallocate the vector.
    TransitionPtr t = m_subtransitions[i];
    if (!t || t->isTransitionComplete()) continue;
    if (early) t->CompleteEarly();
    else t->Complete();
  }
}

}  // namespace game
