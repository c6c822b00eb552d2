#pragma once

#include <cstddef>
#include <exception>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/signal.h"
#include "framework/transitions/transition.h"

namespace game {

/// What drives started transitions each frame.
class TransitionRunnerImpl {
public:
  virtual ~TransitionRunnerImpl() = default;
  /// Raised when the implementation goes away (its scene was unloaded).
  virtual engine::Signal<>& Destroyed() = 0;
  virtual void AddTransition(TransitionPtr transition) = 0;
};

/// The frame runner: a component on an ordinary "TransitionRunner" object of the active scene. Each frame
/// it walks its list from the newest entry to the oldest, updates each transition not yet complete with
/// the frame time and delta, and drops the ones that are complete. A transition that throws is logged,
/// completed early and dropped, and the pass goes on.
class EngineUpdateTransitionRunner final : public engine::Component, public TransitionRunnerImpl {
public:
  void Awake() override { m_runningTransitions.reserve(64); }
  void Update() override;
  void OnDestroy() override { m_destroyed.Emit(); }

  engine::Signal<>& Destroyed() override { return m_destroyed; }
  /// Appends; a transition handed over twice stands twice and is updated twice per frame.
  void AddTransition(TransitionPtr transition) override;

  std::size_t RunningCount() const { return m_runningTransitions.size(); }
  /// One pass at the given time (the frame's Update calls it with the frame time and delta).
  void RunPass(float time, float deltaTime);

private:
  void Fail(const TransitionPtr& transition, const std::exception_ptr& error);

  engine::Signal<> m_destroyed;
  std::vector<TransitionPtr> m_runningTransitions;
};

/// Hands started transitions to the frame runner of the current engine, making the runner on first use
/// and again after a scene load destroyed it.
class TransitionRunner {
public:
  static void AddTransition(TransitionPtr transition);
  /// The current runner, made when missing; null without an engine.
  static EngineUpdateTransitionRunner* Impl();
  /// The current runner without making one.
  static EngineUpdateTransitionRunner* Existing();
};

}  // namespace game
