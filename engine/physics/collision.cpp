/*
 * Finds the other collider's object, or null without a collider.
 */
#include "engine/physics/collision.h"

#include "engine/physics/collider.h"

namespace engine {

SceneObject* Collision::Object() const { return m_collider != nullptr ? &m_collider->Object() : nullptr; }

}  // namespace engine
