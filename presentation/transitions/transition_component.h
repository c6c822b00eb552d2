#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/transitions/transition.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Receives "OnTransitionStart": a transition component of the object was started by a chain or a join.
class OnTransitionStartReceiver {
public:
  virtual ~OnTransitionStartReceiver() = default;
  /// `name` is the started component's transition name.
  virtual void OnTransitionStart(const std::string& name) = 0;
};

class ComponentTransition;

/// A scene component that is a transition: designers put these on a panel's object, name them ("in",
/// "out"...), and the panel hands them out by name. Every operation goes to a transition object the
/// subclass builds on first request and keeps (its delegate).
///
/// Chains, joins and the runner hold transitions as shared objects, and a component is owned by its scene
/// object, so a component takes part in them through AsTransition(): one shared stand-in made once, which
/// forwards to the component while it lives and reads as complete once it is destroyed.
class TransitionComponent : public engine::Component {
public:
  ~TransitionComponent() override;

  /// The shared stand-in of this component; the same object on every call.
  TransitionPtr AsTransition();

  /// Raised with the stand-in each time the delegate completes. One handler links it to the delegate,
  /// for the component's life, however often the component is started.
  TransitionEvent& Completed();
  TransitionComponent& WithCompletedAction(std::function<void(Transition&)> action);

  /// The own name when set, else the delegate's.
  virtual const std::string& transitionName();
  /// Sets the own name, and the delegate's when it exists.
  virtual void SetTransitionName(std::string name);
  TransitionComponent& WithName(std::string name);
  /// Sets the name and returns this component as a T, or null when it is not one.
  template <class T>
  T* WithName(std::string name) {
    SetTransitionName(std::move(name));
    return dynamic_cast<T*>(this);
  }

  /// Starts the delegate at the frame time and runs it, without the start message.
  void StartTransition();
  /// Starts the delegate at `time` and runs it, without the start message.
  void StartTransition(float time);
  /// The form chains and joins use.
  virtual void StartTransition(float time, bool andRun);
  virtual void UpdateTransition(float time, float deltaTime);
  virtual void Complete();
  virtual void CompleteEarly();
  virtual bool isTransitionComplete();
  virtual bool isTransitionRunning();

  const std::string& ownTransitionName() const { return m_transitionName; }

protected:
  /// The delegate, built on first request; every forwarded operation goes through here.
  virtual Transition* DelegateTransition() = 0;
  /// The delegate, linked to the stand-in's Completed (relinked when the subclass built a new one).
  Transition* Delegate();

  std::string m_transitionName;   // editor-set

private:
  void Unlink();

  std::shared_ptr<ComponentTransition> m_asTransition;
  std::weak_ptr<Transition> m_linked;    // the delegate our one handler sits on
  std::uint64_t m_linkId = 0;
};

/// The stand-in behind TransitionComponent::AsTransition.
class ComponentTransition final : public Transition {
public:
  explicit ComponentTransition(TransitionComponent& component);

  const std::string& transitionName() const override;
  void SetTransitionName(std::string name) override;
  using Transition::StartTransition;
  void StartTransition(float time, bool andRun) override;
  void UpdateTransition(float time, float deltaTime) override;
  void Complete() override;
  void CompleteEarly() override;
  bool isTransitionComplete() const override;
  bool isTransitionRunning() const override;
  std::string ClassName() const override;

  /// The component, or null once it is destroyed.
  TransitionComponent* component() const { return m_component.Get(); }

private:
  engine::Ref<TransitionComponent> m_component;
};

}  // namespace game
