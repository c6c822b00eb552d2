#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/transitions/transition_base.h"

namespace game {

/// Runs its actions, in order, when it completes: at its start, or when completed normally or early from
/// outside, started or not, once per completion.
class InstantActionTransition final : public TransitionBase {
public:
  using Action = std::function<void()>;

  InstantActionTransition() = default;
  explicit InstantActionTransition(std::vector<Action> actions) : m_actions(std::move(actions)) {}

  /// One shared instance that does nothing, for callers that need "no step".
  static const std::shared_ptr<InstantActionTransition>& DO_NOTHING();

protected:
  void DoStartTransition(float time) override;
  void DoComplete() override;

private:
  std::vector<Action> m_actions;
};

}  // namespace game
