#include "engine/physics/rigidbody.h"

#include <box2d/b2_body.h>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

void Rigidbody::Fields(FieldSink& f) {
  f.Add("isKinematic", m_isKinematic);
  f.Add("useGravity", m_useGravity);
  f.Add("freezeRotation", m_freezeRotation);
}

void Rigidbody::Awake() {
  GetTransform().AddPoseListener(*this);
  PhysicsWorld::Current().AddBody(*this);
}

// A body whose object is inactive (a pooled object, say) is taken out of the simulation, so it
// neither falls nor moves its transform meanwhile.
void Rigidbody::OnEnable() {
  if (m_world != nullptr) m_world->BodyEnabled(*this, true);
}

void Rigidbody::OnDisable() {
  if (m_world != nullptr) m_world->BodyEnabled(*this, false);
}

void Rigidbody::OnDestroy() {
  GetTransform().RemovePoseListener(*this);
  if (m_world != nullptr) m_world->RemoveBody(*this);
}

void Rigidbody::OnPoseChanged(Transform&) {
  if (m_world != nullptr && !m_world->WritingBack()) m_world->BodyMoved(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (m_isKinematic == kinematic) return;
  m_isKinematic = kinematic;
  if (m_world != nullptr) m_world->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  m_useGravity = use;
  if (m_world != nullptr) m_world->BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  m_freezeRotation = freeze;
  if (m_world != nullptr) m_world->BodyChanged(*this);
}

Vec3 Rigidbody::Velocity() const {
  if (m_world != nullptr) {
    if (const b2Body* sim = m_world->SimulatedBody(*this)) {
      return {sim->GetLinearVelocity().x, sim->GetLinearVelocity().y, 0.0f};
    }
  }
  return m_velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  m_velocity = velocity;
  if (m_world != nullptr) {
    if (b2Body* sim = m_world->SimulatedBody(*this)) sim->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
  }
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }

void Rigidbody::SetPosition(Vec3 position) {
  m_hasMove = false;
  GetTransform().SetPosition(position);
}

void Rigidbody::MovePosition(Vec3 position) {
  m_hasMove = true;
  m_moveTarget = position;
}

void Rigidbody::Sleep() {
  m_sleeping = true;
  if (m_world != nullptr) {
    if (b2Body* sim = m_world->SimulatedBody(*this)) sim->SetAwake(false);
  }
}

void Rigidbody::WakeUp() {
  m_sleeping = false;
  if (m_world != nullptr) {
    if (b2Body* sim = m_world->SimulatedBody(*this)) sim->SetAwake(true);
  }
}

bool Rigidbody::IsSleeping() const {
  if (m_world != nullptr) {
    if (const b2Body* sim = m_world->SimulatedBody(*this)) return !sim->IsAwake();
  }
  return m_sleeping;
}

}  // namespace engine
