/*
 * Drives a group of transitions from one parent. The Add calls collect elements, a start starts
 * them together, and each update is passed on to those still unfinished. Completing the join from
 * outside also finishes the elements that are still open.
 */
#include "framework/transitions/join_transition.h"

#include "framework/transitions/instant_action_transition.h"
#include "framework/transitions/jit_transition.h"

namespace game {

JoinTransition::Ptr JoinTransition::Add(std::initializer_list<TransitionPtr> transitions) {
  for (const TransitionPtr& t : transitions) {
    if (t) m_subtransitions.push_back(t);   // a null element would never complete the join
  }
  return SelfJoin();
}

JoinTransition::Ptr JoinTransition::AddAction(std::function<void()> action) {
  m_subtransitions.push_back(std::make_shared<InstantActionTransition>(std::vector<InstantActionTransition::Action>{std::move(action)}));
  return SelfJoin();
}

JoinTransition::Ptr JoinTransition::AddJIT(std::initializer_list<TransitionFactory> factories) {
  for (const TransitionFactory& f : factories) {
    if (f) m_subtransitions.push_back(std::make_shared<JITTransition>(f));
  }
  return SelfJoin();
}

// True for an empty join, which therefore completes within its own start.
bool JoinTransition::AllComplete() const {
  for (std::size_t i = 0; i < m_subtransitions.size(); ++i) {
    if (!m_subtransitions[i]->isTransitionComplete()) return false;
  }
  return true;
}

void JoinTransition::DoStartTransition(float time) {
  // An index, unlike an iterator, survives a callback that adds an element and makes the vector
  // grow.
  for (std::size_t i = 0; i < m_subtransitions.size(); ++i) {
    TransitionPtr t = m_subtransitions[i];
    // Passing false keeps the element off the frame runner, since the join updates it.
    t->StartTransition(time, false);
  }
  if (!isTransitionComplete() && AllComplete()) Complete();
}

void JoinTransition::DoUpdateTransition(float time, float deltaTime) {
  if (isTransitionComplete()) return;
  bool allDone = true;
  for (std::size_t i = 0; i < m_subtransitions.size(); ++i) {
    TransitionPtr t = m_subtransitions[i];
    if (t->isTransitionComplete()) continue;
    t->UpdateTransition(time, deltaTime);
    // Asked after the update, so with elements of 1 s and 2 s the join completes in the very
    // update that ends the second.
    if (!t->isTransitionComplete()) allDone = false;
  }
  if (allDone && !isTransitionComplete()) Complete();
}

void JoinTransition::CompleteElements(bool early) {
  for (std::size_t i = 0; i < m_subtransitions.size(); ++i) {
    TransitionPtr t = m_subtransitions[i];
    // After a natural end all elements are skipped here; an outside completion finds the open
    // ones.
    if (t->isTransitionComplete()) continue;
    if (early) t->CompleteEarly();
    else t->Complete();
  }
}

}  // namespace game
