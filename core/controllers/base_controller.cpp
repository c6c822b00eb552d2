/*
 * Ties a controller component to its inner controller and to one collider registry shared by all
 * controllers. Enabling switches the inner controller on and registers the object's collider;
 * disabling undoes both, and destruction erases the key again if it is still held. Trigger
 * contacts go to the receivers on the other object, while collisions with another controller raise
 * the inner controller's own event.
 */
#include "core/controllers/base_controller.h"

#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collision.h"

namespace game {

// The function-local static is built on first use, so callers do not depend on static
// initialization order.
BaseController::ColliderMap& BaseController::Registry() {
  static ColliderMap s_map;
  return s_map;
}

BaseController* BaseController::FindByCollider(const engine::Collider* collider) {
  if (collider == nullptr) return nullptr;
  ColliderMap& map = Registry();
  // The cast only matches the map's non-const key type; the collider is not modified here.
  const auto it = map.find(engine::Ref<engine::Collider>(const_cast<engine::Collider*>(collider)));
  return it == map.end() ? nullptr : it->second.Get();
}

engine::Vec2 BaseController::transformPosition() const { return GetTransform().Position().XY(); }

void BaseController::SetTransformPosition(engine::Vec2 value) { GetTransform().SetPosition(engine::Vec3(value, 0.0f)); }

// Goes through Inner(), which dereferences unchecked, so baseController() must not be null here,
// unlike in HitController.
int BaseController::SubscribeHitController(HitControllerHandler handler) {
  return Inner().SubscribeHitController(std::move(handler));
}

void BaseController::UnsubscribeHitController(int token) { Inner().UnsubscribeHitController(token); }

void BaseController::HitController(ICharacterController* other) {
  if (ICharacterController* inner = baseController()) inner->HitController(other);
}

void BaseController::OnEnable() {
  if (ICharacterController* inner = baseController()) inner->SetEnabled(true);
  m_registeredCollider = engine::Ref<engine::Collider>(Object().GetComponent<engine::Collider>());
  if (m_registeredCollider) Registry()[m_registeredCollider] = engine::Ref<BaseController>(this);
}

void BaseController::OnDisable() {
  if (ICharacterController* inner = baseController()) inner->SetEnabled(false);
  // Erases by the key stored on enabling, not by a fresh lookup, so the right entry goes even if
  // the object's collider has changed.
  if (m_registeredCollider != engine::Ref<engine::Collider>()) Registry().erase(m_registeredCollider);
  m_registeredCollider.Reset();
}

void BaseController::OnDestroy() {
  // OnDisable has run already when enabled; a stale key must not outlive us either way.
  if (m_registeredCollider != engine::Ref<engine::Collider>()) Registry().erase(m_registeredCollider);
}

void BaseController::OnTriggerEnter(engine::Collider& other) {
  ICharacterController* self = this;
  engine::SendToComponents<HitControllerReceiver>(other.Object(),
                                                  [self](HitControllerReceiver& r) { r.HitController(self); });
}

void BaseController::OnCollisionEnter(const engine::Collision& collision) {
  engine::SceneObject* other = collision.Object();
  if (other == nullptr) return;
  BaseController* otherController = other->GetComponent<BaseController>();
  if (otherController == nullptr) return;
  if (ICharacterController* inner = baseController()) inner->HitController(otherController);
}

}  // namespace game
