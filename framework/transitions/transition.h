#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/transitions/transition_event.h"

namespace game {

class Transition;
using TransitionPtr = std::shared_ptr<Transition>;
/// Builds a transition when it is needed (JIT steps); may return null.
using TransitionFactory = std::function<TransitionPtr()>;

/// A step that takes time: a fade, a slide, a wait, or a callback that happens at once. Transitions are
/// always shared (std::make_shared), because composites and the frame runner hold them together.
///
/// Times are the engine's scaled frame time in seconds (the same for every read within a frame), never the
/// pausable game clock, so transitions keep running while the game is paused.
class Transition : public std::enable_shared_from_this<Transition> {
public:
  virtual ~Transition() = default;

  /// Raised with this transition when it completes; at most once per start.
  TransitionEvent Completed;

  virtual const std::string& transitionName() const = 0;
  virtual void SetTransitionName(std::string name) = 0;

  /// Starts now and hands the transition to the frame runner.
  void StartTransition();
  /// Starts at `time` and hands the transition to the frame runner.
  void StartTransition(float time) { StartTransition(time, true); }
  /// Starts at `time`; with `andRun` the frame runner drives it afterwards.
  virtual void StartTransition(float time, bool andRun) = 0;
  virtual void UpdateTransition(float time, float deltaTime) = 0;
  /// Finishes normally.
  virtual void Complete() = 0;
  /// Finishes before its natural end, skipping to the end state.
  virtual void CompleteEarly() = 0;
  virtual bool isTransitionComplete() const = 0;
  virtual bool isTransitionRunning() const = 0;

  /// Connects `action` to `Completed`; returns this transition.
  TransitionPtr WithCompletedAction(std::function<void(Transition&)> action);
  TransitionPtr WithName(std::string name);
  /// Sets the name and returns this transition as a T, or null when it is not one.
  template <class T>
  std::shared_ptr<T> WithName(std::string name) {
    SetTransitionName(std::move(name));
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }

  /// "[" + class name + " " + name + "]".
  virtual std::string ToString() const;
  /// The class name used by the text form.
  virtual std::string ClassName() const;

  /// This transition as a shared pointer; null when it was not made shared.
  TransitionPtr Self() { return weak_from_this().lock(); }
};

/// The scaled time of the current frame and its delta (0 when no engine runs).
float TransitionFrameTime();
float TransitionFrameDelta();

}  // namespace game
