#include "presentation/transitions/transition_component.h"

#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"

namespace game {

// The delegate is a shared object and can outlive the component, so the handler is taken off it
// here.
TransitionComponent::~TransitionComponent() { Unlink(); }

TransitionPtr TransitionComponent::AsTransition() {
  if (!m_asTransition) m_asTransition = std::make_shared<ComponentTransition>(*this);
  return m_asTransition;
}

TransitionEvent& TransitionComponent::Completed() {
  AsTransition();
  return m_asTransition->Completed;
}

TransitionComponent& TransitionComponent::WithCompletedAction(std::function<void(Transition&)> action) {
  Completed().Add(std::move(action));
  return *this;
}

Transition* TransitionComponent::Delegate() {
  Transition* delegate = DelegateTransition();
  if (delegate == nullptr) return nullptr;
  TransitionPtr shared = delegate->Self();
  // An expired link locks to null and so also counts as different, which makes a rebuilt delegate
  // get a fresh handler. While the delegate stays the same, repeated calls add nothing, so one
  // completion is passed on once.
  if (shared && m_linked.lock() != shared) {
    Unlink();
    // The handler captures a Ref, not a bare pointer, so it can tell when the component is gone.
    engine::Ref<TransitionComponent> self(this);
    m_linkId = shared->Completed.Add([self](Transition&) {
      TransitionComponent* component = self.Get();
      if (component == nullptr || !component->m_asTransition) return;
      const std::shared_ptr<ComponentTransition> standIn = component->m_asTransition;   // a handler may drop it
      if (standIn->Completed.HasHandlers()) standIn->Completed.Raise(*standIn);
    });
    m_linked = shared;
  }
  return delegate;
}

// Removes the handler by its id if the old delegate still exists; an expired one took its handler
// list with it. Calling this with no link does nothing.
void TransitionComponent::Unlink() {
  if (TransitionPtr linked = m_linked.lock()) linked->Completed.Remove(m_linkId);
  m_linked.reset();
  m_linkId = 0;
}

// With no own name set, this goes through Delegate(), so merely asking for the name can build the
// delegate. An unnamed tweener component on an object called "door" then answers "door-tween-f"
// when it plays forward.
const std::string& TransitionComponent::transitionName() {
  if (!m_transitionName.empty()) return m_transitionName;
  if (Transition* delegate = Delegate()) return delegate->transitionName();
  return m_transitionName;
}

void TransitionComponent::SetTransitionName(std::string name) {
  m_transitionName = std::move(name);
  // The delegate takes the name when it exists; one built later reads it from here.
  if (m_linked.lock()) {
    // The link is tested before this call because Delegate() by itself would build the delegate
    // just to name it.
    if (Transition* delegate = Delegate()) delegate->SetTransitionName(m_transitionName);
  }
}

TransitionComponent& TransitionComponent::WithName(std::string name) {
  SetTransitionName(std::move(name));
  return *this;
}

// The plain forms go straight to the delegate: only chains and joins (the form with the run flag) make a
// component announce its start.
void TransitionComponent::StartTransition() { StartTransition(TransitionFrameTime()); }

void TransitionComponent::StartTransition(float time) {
  if (Transition* delegate = Delegate()) delegate->StartTransition(time, true);
}

void TransitionComponent::StartTransition(float time, bool andRun) {
  if (Transition* delegate = Delegate()) delegate->StartTransition(time, andRun);
}

void TransitionComponent::UpdateTransition(float time, float deltaTime) {
  if (Transition* delegate = Delegate()) delegate->UpdateTransition(time, deltaTime);
}

void TransitionComponent::Complete() {
  if (Transition* delegate = Delegate()) delegate->Complete();
}

void TransitionComponent::CompleteEarly() {
  if (Transition* delegate = Delegate()) delegate->CompleteEarly();
}

// With no delegate the component reads as complete and not running, so whoever waits for it is not
// held up.
bool TransitionComponent::isTransitionComplete() {
  Transition* delegate = Delegate();
  return delegate == nullptr || delegate->isTransitionComplete();
}

bool TransitionComponent::isTransitionRunning() {
  Transition* delegate = Delegate();
  return delegate != nullptr && delegate->isTransitionRunning();
}

// --- the stand-in ---

ComponentTransition::ComponentTransition(TransitionComponent& component) : m_component(&component) {}

const std::string& ComponentTransition::transitionName() const {
  // The name is returned by reference, so the empty fallback has to outlive the call; hence the
  // static.
  static const std::string NONE;
  TransitionComponent* c = m_component.Get();
  return c != nullptr ? c->transitionName() : NONE;
}

void ComponentTransition::SetTransitionName(std::string name) {
  if (TransitionComponent* c = m_component.Get()) c->SetTransitionName(std::move(name));
}

// Calls the component's virtual form and not the delegate, so that an override such as the one in
// OvTransitionBase can announce the start first.
void ComponentTransition::StartTransition(float time, bool andRun) {
  if (TransitionComponent* c = m_component.Get()) c->StartTransition(time, andRun);
}

void ComponentTransition::UpdateTransition(float time, float deltaTime) {
  if (TransitionComponent* c = m_component.Get()) c->UpdateTransition(time, deltaTime);
}

void ComponentTransition::Complete() {
  if (TransitionComponent* c = m_component.Get()) c->Complete();
}

void ComponentTransition::CompleteEarly() {
  if (TransitionComponent* c = m_component.Get()) c->CompleteEarly();
}

bool ComponentTransition::isTransitionComplete() const {
  // A destroyed component holds nothing up.
  TransitionComponent* c = m_component.Get();
  return c == nullptr || c->isTransitionComplete();
}

bool ComponentTransition::isTransitionRunning() const {
  TransitionComponent* c = m_component.Get();
  return c != nullptr && c->isTransitionRunning();
}

std::string ComponentTransition::ClassName() const {
  TransitionComponent* c = m_component.Get();
  return c != nullptr ? engine::SimpleTypeName(typeid(*c)) : Transition::ClassName();
}

}  // namespace game
