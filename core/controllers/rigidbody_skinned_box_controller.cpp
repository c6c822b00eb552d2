/*
 * Runs a SkinnedRigidBox as a component: Awake builds it from the object's BoxCollider,
 * FixedUpdate steps it, and collision callbacks feed it contacts. Pause events switch the
 * controller off and on. Without a BoxCollider m_rigidBox stays null, and the step and collision
 * callbacks check for that.
 */
#include "core/controllers/rigidbody_skinned_box_controller.h"

#include "core/contracts/i_quib.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"

namespace game {

void RigidbodySkinnedBoxController::Fields(engine::FieldSink& f) {
  f.Add("m_collisionLayers", m_collisionLayers);
  f.Add("m_allowSteps", m_allowSteps);
}

// The field is kept as well, so a value set before Awake still reaches the box through its
// constructor.
void RigidbodySkinnedBoxController::SetAllowSteps(bool value) {
  m_allowSteps = value;
  if (m_rigidBox != nullptr) m_rigidBox->SetAllowSteps(value);
}

void RigidbodySkinnedBoxController::Awake() {
  engine::BoxCollider* box = Object().GetComponent<engine::BoxCollider>();
  if (box == nullptr) {
    engine::Log::Error("RigidbodySkinnedBoxController on '" + Object().Name() +
                           "' needs a BoxCollider on the same object; the controller stays inert.",
                       &Object());
    return;
  }
  m_rigidBox = std::make_unique<SkinnedRigidBox>(*box, static_cast<int>(m_collisionLayers.value), m_allowSteps);
  EventBus::instance().AddListener<PauseEvent>(*this, &RigidbodySkinnedBoxController::HandlePauseEvent);
  // Set only once the listener is added, so OnDestroy doesn't remove one that Awake never
  // registered.
  m_listening = true;
}

void RigidbodySkinnedBoxController::OnDestroy() {
  if (m_listening) EventBus::instance().RemoveListener<PauseEvent>(*this, &RigidbodySkinnedBoxController::HandlePauseEvent);
  m_listening = false;
  BaseController::OnDestroy();
}

void RigidbodySkinnedBoxController::FixedUpdate() {
  if (m_rigidBox == nullptr) return;
  m_rigidBox->PhysicsStep();
  // Copied after the step, so these fields show its result.
  m_velocityDisplay = m_rigidBox->velocity();
  m_lastThingBlockingName = m_rigidBox->lastHitName();
  m_lastThingBlocking = engine::Ref<engine::SceneObject>(m_rigidBox->lastHitObject());
}

void RigidbodySkinnedBoxController::OnCollisionEnter(const engine::Collision& collision) {
  if (m_rigidBox != nullptr) m_rigidBox->HandleCollision(collision);
  BaseController::OnCollisionEnter(collision);
}

void RigidbodySkinnedBoxController::OnCollisionStay(const engine::Collision& collision) {
  if (m_rigidBox != nullptr) m_rigidBox->HandleCollision(collision);
}

// Clears the velocity when a contact ends, so a non-kinematic body doesn't drift on with speed
// gained from it.
void RigidbodySkinnedBoxController::OnCollisionExit(const engine::Collision&) {
  engine::Rigidbody* body = m_rigidBox != nullptr ? m_rigidBox->rigidbody() : nullptr;
  if (body != nullptr && !body->IsKinematic()) body->SetVelocity({});
}

// A pause with pauseQuib() false leaves the hero enabled, while other controllers stop on every
// pause.
void RigidbodySkinnedBoxController::HandlePauseEvent(const PauseEvent& e) {
  const IQuib* quib = IQuib::instance();
  const bool isHero = quib != nullptr && quib->characterController() == static_cast<const ICharacterController*>(this);
  if (isHero)
    SetEnabled(!(e.paused() && e.pauseQuib()));
  else
    SetEnabled(!e.paused());
}

}  // namespace game
