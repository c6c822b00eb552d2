/*
 * Wraps the sphere collider of the same object in a RigidSphere and has its position recorded in
 * the early physics phase while the component is enabled. Awake has to run before OnEnable,
 * because OnEnable subscribes only if both the sphere and the service were found.
 */
#include "core/controllers/rigidbody_sphere_controller.h"

#include "core/base/fixed_update_service.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"

namespace game {

void RigidbodySphereController::Awake() {
  engine::SphereCollider* collider = Object().GetComponent<engine::SphereCollider>();
  if (collider == nullptr) {
    engine::Log::Error("RigidbodySphereController on '" + Object().Name() +
                           "' needs a SphereCollider on the same object; the controller stays inert.",
                       &Object());
    return;
  }
  m_sphere = std::make_unique<RigidSphere>(*collider);
  if (ServiceLocator* locator = ServiceLocator::Get())
    m_fixedUpdateService = engine::Ref<FixedUpdateService>(locator->GetService<FixedUpdateService>().Get());
}

void RigidbodySphereController::OnEnable() {
  BaseController::OnEnable();
  if (FixedUpdateService* service = m_fixedUpdateService.Get(); service != nullptr && m_sphere != nullptr) {
    service->AddEarlyFixedUpdate(*this, &RigidbodySphereController::UpdatePreviousPosition);
    m_subscribed = true;
  }
}

void RigidbodySphereController::OnDisable() {
  BaseController::OnDisable();
  // Set only by a subscription that was made, so a component without a sphere or service has
  // nothing to undo.
  if (!m_subscribed) return;
  // The service is looked up again and may be gone by now.
  if (FixedUpdateService* service = m_fixedUpdateService.Get())
    service->RemoveEarlyFixedUpdate(*this, &RigidbodySphereController::UpdatePreviousPosition);
  m_subscribed = false;
}

void RigidbodySphereController::Update() {
  if (m_sphere != nullptr) m_debugVelocityDisplay = m_sphere->velocity();
}

}  // namespace game
