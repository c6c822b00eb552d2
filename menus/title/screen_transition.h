#pragma once

#include <functional>

#include "engine/core/scene/component.h"

namespace game {

/// A wipe between two screens. A scene starts it; its two completion callbacks are its whole contract.
class ScreenTransition : public engine::Component {
public:
  virtual void TransitionIn() = 0;
  virtual void TransitionOut() = 0;

  void DispatchTransitionInCompleteEvent();
  /// Logs the dispatch (the line says which transition ended) and runs the callback, when one is set.
  void DispatchTransitionOutCompleteEvent();

  std::function<void()> TransitionInCompleteEvent;
  std::function<void()> TransitionOutCompleteEvent;
};

/// A transition that has nothing to show: both directions complete at once.
class StubTransition final : public ScreenTransition {
public:
  void TransitionIn() override { DispatchTransitionInCompleteEvent(); }
  void TransitionOut() override { DispatchTransitionOutCompleteEvent(); }
};

}  // namespace game
