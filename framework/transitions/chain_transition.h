#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/transitions/transition_base.h"

namespace game {

/// Runs its elements one after another. Each element reached is started at the frame time of the update
/// that reaches it, so several short elements can finish within one frame. Completing the chain from
/// outside completes every element not yet complete, in order, with the same kind (normal or early):
/// the scene change relies on this to still perform the load an unfinished chain holds.
class ChainTransition final : public TransitionBase {
public:
  using Ptr = std::shared_ptr<ChainTransition>;

  /// Appends the transitions in order, nulls included (a null element is skipped when reached).
  Ptr Add(std::initializer_list<TransitionPtr> transitions);
  Ptr Add(TransitionPtr transition) { return Add({std::move(transition)}); }
  /// Appends an instant transition holding this one action.
  Ptr AddAction(std::function<void()> action);
  Ptr AddNotNull(TransitionPtr transition);
  /// Appends one JIT transition per non-null factory.
  Ptr AddJIT(std::initializer_list<TransitionFactory> factories);
  Ptr AddJIT(TransitionFactory factory) { return AddJIT({std::move(factory)}); }
  Ptr Insert(std::size_t index, std::initializer_list<TransitionPtr> transitions);

  std::size_t subtransitionCount() const { return m_subtransitions.size(); }
  int subIx() const { return m_subIx; }

protected:
  void DoStartTransition(float time) override;
  void DoUpdateTransition(float time, float deltaTime) override;
  void DoComplete() override { CompleteElements(false); }
  void DoCompleteEarly() override { CompleteElements(true); }

private:
  Ptr SelfChain() { return std::static_pointer_cast<ChainTransition>(Self()); }
  /// The element at m_subIx after skipping nulls and completed ones; null when none is left.
  Transition* FindCurrent();
  void CompleteElements(bool early);

  std::vector<TransitionPtr> m_subtransitions;
  int m_subIx = 0;
};

}  // namespace game
