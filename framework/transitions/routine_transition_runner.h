#pragma once

#include "engine/core/routine/routine.h"
#include "framework/transitions/transition.h"

namespace game {

/// A routine that starts one transition (with run) and updates it until it completes, waiting for the end
/// of each frame. For a component that wants to wait on a transition.
class RoutineTransitionRunner {
public:
  explicit RoutineTransitionRunner(TransitionPtr transition) : m_transition(std::move(transition)) {}
  engine::Routine RunTransition();

private:
  TransitionPtr m_transition;
};

/// Runs one transition at a time for a caller with its own frame step; a new start completes the previous
/// one early.
class StateTransitionRunner {
public:
  void StartTransition(TransitionPtr transition, float time);
  void Update(float time, float deltaTime);
  bool hasTransitionRunning() const { return m_activeTransition && m_activeTransition->isTransitionRunning(); }

private:
  TransitionPtr m_activeTransition;
};

}  // namespace game
