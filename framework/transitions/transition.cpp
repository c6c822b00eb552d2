/*
 * Supplies the helpers common to all transitions: chaining calls, a text form and the frame clock
 * they are timed by.
 */
#include "framework/transitions/transition.h"

#include "engine/core/engine.h"
#include "engine/core/util/type_name.h"

namespace game {

void Transition::StartTransition() { StartTransition(TransitionFrameTime(), true); }

TransitionPtr Transition::WithCompletedAction(std::function<void(Transition&)> action) {
  // The id is dropped, so the action stays connected and runs again after a restart.
  Completed.Add(std::move(action));
  return Self();
}

TransitionPtr Transition::WithName(std::string name) {
  SetTransitionName(std::move(name));
  return Self();
}

// typeid on a polymorphic object gives the most derived class, so subclasses need no override.
std::string Transition::ClassName() const { return engine::SimpleTypeName(typeid(*this)); }

std::string Transition::ToString() const { return "[" + ClassName() + " " + transitionName() + "]"; }

float TransitionFrameTime() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Without an engine time stands at 0, so delays and durations do not advance.
  return e != nullptr ? static_cast<float>(e->GetClock().frameTime()) : 0.0f;
}

float TransitionFrameDelta() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr ? engine::Time::deltaTime() : 0.0f;
}

}  // namespace game
