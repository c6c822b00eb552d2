#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/transitions/transition_base.h"

namespace game {

/// Runs its elements side by side and completes when all of them have. It starts its elements only at its
/// own start: an element added later is updated but never started.
class JoinTransition final : public TransitionBase {
public:
  using Ptr = std::shared_ptr<JoinTransition>;

  Ptr Add(std::initializer_list<TransitionPtr> transitions);
  Ptr Add(TransitionPtr transition) { return Add({std::move(transition)}); }
  Ptr AddAll(std::initializer_list<TransitionPtr> transitions) { return Add(transitions); }
  Ptr AddAction(std::function<void()> action);
  Ptr AddJIT(std::initializer_list<TransitionFactory> factories);
  Ptr AddJIT(TransitionFactory factory) { return AddJIT({std::move(factory)}); }

  std::size_t subtransitionCount() const { return m_subtransitions.size(); }

protected:
  void DoStartTransition(float time) override;
  void DoUpdateTransition(float time, float deltaTime) override;
  void DoComplete() override { CompleteElements(false); }
  void DoCompleteEarly() override { CompleteElements(true); }

private:
  Ptr SelfJoin() { return std::static_pointer_cast<JoinTransition>(Self()); }
  bool AllComplete() const;
  void CompleteElements(bool early);

  std::vector<TransitionPtr> m_subtransitions;   // never null: callers add none
};

}  // namespace game
