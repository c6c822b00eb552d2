#pragma once

#include <cstddef>

#include "engine/core/math/vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// One point of a solid contact, as its receiver sees it.
struct ContactPoint {
  Vec3 point;                        // world position of the contact (z = 0)
  Vec3 normal;                       // unit, pointing from the other collider towards this one
  Collider* thisCollider = nullptr;  // the receiver's collider
  Collider* otherCollider = nullptr;
  float separation = 0.0f;           // negative when the shapes overlap
};

/// A solid contact handed to OnCollisionEnter, OnCollisionStay and OnCollisionExit: the other
/// collider, its body and the contact points (none on exit). Valid only during the call.
class Collision {
public:
  Collision() = default;
  Collision(Collider* other, Rigidbody* otherBody, const ContactPoint* contacts, std::size_t count)
      : m_collider(other), m_rigidbody(otherBody), m_contacts(contacts), m_contactCount(count) {}

  /// The other collider, and its object.
  Collider* GetCollider() const { return m_collider; }
  SceneObject* Object() const;
  /// The body the other collider is attached to, or null when it is static.
  Rigidbody* GetRigidbody() const { return m_rigidbody; }

  std::size_t ContactCount() const { return m_contactCount; }
  const ContactPoint& GetContact(std::size_t i) const { return m_contacts[i]; }
  const ContactPoint* begin() const { return m_contacts; }
  const ContactPoint* end() const { return m_contacts + m_contactCount; }

private:
  Collider* m_collider = nullptr;
  Rigidbody* m_rigidbody = nullptr;
  const ContactPoint* m_contacts = nullptr;
  std::size_t m_contactCount = 0;
};

}  // namespace engine
