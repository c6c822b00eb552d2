#pragma once

#include <utility>

#include "core/controllers/i_character_controller.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

/// What every controller built on one collider of its object shares: the collider itself, its axes and
/// rotation (those of the collider's transform), its object and rigid body, the collision mask, the
/// position at the start of the last physics step and the controller-to-controller contact event. The box
/// and the sphere controllers derive from it; `Contract` is the controller interface they implement
/// (ICharacterController or one that extends it), `ColliderT` the kind of collider.
template <class Contract, class ColliderT>
class ColliderCharacterController : public Contract {
public:
  int SubscribeHitController(HitControllerHandler handler) override {
    return m_hitControllerEvent.Subscribe(std::move(handler));
  }
  void UnsubscribeHitController(int token) override { m_hitControllerEvent.Unsubscribe(token); }
  engine::Vec2 positionLastFrame() const override { return m_positionLastFrame; }
  engine::Vec2 up() const override { return ColliderTransform().Up().XY(); }
  engine::Vec2 right() const override { return ColliderTransform().Right().XY(); }
  engine::Quat rotation() const override { return ColliderTransform().Rotation(); }
  void SetRotation(engine::Quat value) override { ColliderTransform().SetRotation(value); }
  engine::Collider* collider() const override { return m_collider.Get(); }
  engine::SceneObject* sceneObject() const override {
    const ColliderT* c = m_collider.Get();
    return c != nullptr ? &c->Object() : nullptr;
  }
  /// The velocity's components along `right` and `up`.
  engine::Vec2 localVelocity() const override {
    const engine::Vec2 v = this->velocity();
    return {engine::Dot(v, right()), engine::Dot(v, up())};
  }
  int collisionLayerMask() const override { return m_collisionLayerMask; }
  void SetCollisionLayerMask(int value) override { m_collisionLayerMask = value; }
  /// Raises the contact event with `other`; nothing for a null controller or without listeners.
  void HitController(ICharacterController* other) override {
    if (other == nullptr || !m_hitControllerEvent.HasSubscribers()) return;
    m_hitControllerEvent.Raise(*other);
  }
  /// The collider's rigid body; null without one or once the collider is gone.
  engine::Rigidbody* rigidbody() const {
    const ColliderT* c = m_collider.Get();
    return c != nullptr ? c->AttachedRigidbody() : nullptr;
  }

protected:
  /// Remembers whether the body was kinematic and the collider a trigger as authored, so that freezing
  /// and thawing the controller can give those flags back.
  ColliderCharacterController(ColliderT& collider, int mask) : m_collider(&collider), m_collisionLayerMask(mask) {
    const engine::Rigidbody* body = collider.AttachedRigidbody();
    m_originallyKinematic = body != nullptr && body->IsKinematic();
    m_originallyTrigger = collider.IsTrigger();
  }

  /// The collider's transform; the collider must still exist.
  engine::Transform& ColliderTransform() const { return m_collider.Peek()->GetTransform(); }

  engine::Ref<ColliderT> m_collider;
  int m_collisionLayerMask = 0;
  bool m_originallyKinematic = false;
  bool m_originallyTrigger = false;
  engine::Vec2 m_positionLastFrame{};
  HitControllerEventList m_hitControllerEvent;
};

}  // namespace game
