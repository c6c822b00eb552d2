/*
 * Keeps started transitions moving. The static facade finds or makes the current engine's runner
 * component and hands it the transition; the runner then walks its list on each update. The facade
 * holds the runner in a per-engine service and forgets it when the runner signals its destruction,
 * so the next transition added gets a fresh runner.
 */
#include "framework/transitions/transition_runner.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/utils/exception_text.h"

namespace game {

namespace {

/// The facade's per-engine state: every engine (every test) starts with no runner.
struct TransitionRunnerState {
  engine::Ref<EngineUpdateTransitionRunner> impl;
  engine::ScopedConnection destroyed;
};


}  // namespace

void EngineUpdateTransitionRunner::Update() { RunPass(TransitionFrameTime(), TransitionFrameDelta()); }

void EngineUpdateTransitionRunner::AddTransition(TransitionPtr transition) {
  if (transition) m_runningTransitions.push_back(std::move(transition));
}

void EngineUpdateTransitionRunner::RunPass(float time, float deltaTime) {
  // By index from the newest: entries added by handlers land past the index and wait for the next frame,
  // and only the entry just visited is ever removed, so the indexes below stay valid.
  for (std::size_t i = m_runningTransitions.size(); i-- > 0;) {
    // A handler that starts a nested pass can shorten the list, leaving i past its end.
    if (i >= m_runningTransitions.size()) continue;
    TransitionPtr t = m_runningTransitions[i];   // a copy: handlers may change the list
    bool failed = false;
    try {
      if (!t->isTransitionComplete()) t->UpdateTransition(time, deltaTime);
    } catch (...) {
      failed = true;
      Fail(t, std::current_exception());
    }
    // Asked again after the update, so a transition that finishes now leaves in this same pass. A
    // failed one leaves whatever it reports, or it would run again next frame.
    if (failed || t->isTransitionComplete()) {
      // After a nested pass the slot may hold another transition, which must not be erased in
      // place of t.
      if (i < m_runningTransitions.size() && m_runningTransitions[i] == t) {
        m_runningTransitions.erase(m_runningTransitions.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}

void EngineUpdateTransitionRunner::Fail(const TransitionPtr& transition, const std::exception_ptr& error) {
  engine::Log::Error("TransitionRunner: " + transition->ToString() + " threw: " + ExceptionText(error) +
                     "; completing it early");
  // A second throw stops here; otherwise it would leave RunPass and the older entries would miss
  // their update.
  try {
    transition->CompleteEarly();
  } catch (...) {
    engine::Log::Error("TransitionRunner: " + transition->ToString() + " threw again while completing early: " +
                       ExceptionText(std::current_exception()));
  }
}

EngineUpdateTransitionRunner* TransitionRunner::Existing() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (e == nullptr) return nullptr;
  return e->Service<TransitionRunnerState>().impl.Get();
}

EngineUpdateTransitionRunner* TransitionRunner::Impl() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (e == nullptr) return nullptr;
  TransitionRunnerState& state = e->Service<TransitionRunnerState>();
  if (EngineUpdateTransitionRunner* live = state.impl.Get()) return live;
  engine::SceneObject& object = engine::SceneObject::Create("TransitionRunner");
  EngineUpdateTransitionRunner& runner = object.AddComponent<EngineUpdateTransitionRunner>();
  state.impl = engine::Ref<EngineUpdateTransitionRunner>(runner);
  TransitionRunnerState* statePtr = &state;
  // The handler keeps the state's address, so the state must not move while the connection lives.
  state.destroyed = runner.Destroyed().Connect([statePtr] { statePtr->impl.Reset(); });
  return &runner;
}

void TransitionRunner::AddTransition(TransitionPtr transition) {
  if (!transition) return;
  // Without a current engine Impl() gives null and the transition is dropped without a log line.
  if (EngineUpdateTransitionRunner* runner = Impl()) runner->AddTransition(std::move(transition));
}

}  // namespace game
