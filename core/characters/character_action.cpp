#include "core/characters/character_action.h"

#include <typeinfo>

#include "core/base/game_time.h"
#include "core/characters/movement_controller.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "engine/fsm/machine.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }

/// `v` projected on `axis`; zero for an axis of zero length.
engine::Vec2 Project(engine::Vec2 v, engine::Vec2 axis) {
  const float lengthSquared = axis.x * axis.x + axis.y * axis.y;
  if (lengthSquared == 0) return {0, 0};
  const float k = (v.x * axis.x + v.y * axis.y) / lengthSquared;
  return {axis.x * k, axis.y * k};
}

}  // namespace

void CharacterAction::OnPrepare() {
  Machine().SetHandlesPhysicsStep(true);
  engine::SceneObject* owner = Machine().Owner();
  if (owner != nullptr && m_movementController.Get() == nullptr) {
    m_movementController = engine::Ref<MovementController>(owner->GetComponent<MovementController>());
  }
}

MovementController* CharacterAction::movementController() {
  if (MovementController* cached = m_movementController.Get()) return cached;
  engine::SceneObject* owner = Machine().Owner();
  engine::Log::Warning(Now() + " Error getting movementController on " +
                       (owner != nullptr ? owner->Name() : std::string("null")) +
                       " during initialization. Attempting to get it again.");
  MovementController* found = owner != nullptr ? owner->GetComponent<MovementController>() : nullptr;
  m_movementController = engine::Ref<MovementController>(found);
  // Hash codes: the engine's instance ids for objects and components, the address for the action.
  engine::Log::Warning(Now() + " MovementController " + std::to_string(found != nullptr ? found->InstanceId() : 0) +
                       " was found for Fsm.Owner " + std::to_string(owner != nullptr ? owner->InstanceId() : 0) +
                       " running script " + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + " " +
                       engine::SimpleTypeName(typeid(*this)));
  return found;
}

BaseController* CharacterAction::controller() {
  MovementController* m = movementController();
  return m != nullptr ? m->controller() : nullptr;
}

engine::Vec2 CharacterAction::gravity() {
  const engine::Vec3 g = engine::Physics::Gravity();
  return {g.x, g.y};
}

engine::Vec2 CharacterAction::velocity() {
  ICharacterController* c = controller();
  return c != nullptr ? c->velocity() : engine::Vec2{0, 0};
}

void CharacterAction::SetVelocity(engine::Vec2 value) {
  if (ICharacterController* c = controller()) c->SetVelocity(value);
}

void CharacterAction::ApplyNormalGravity(float m) {
  ICharacterController* c = controller();
  if (c == nullptr) return;
  const float vertical = c->localVelocity().y;
  if ((vertical < 0 && c->hitBelow()) || (vertical > 0 && c->hitAbove())) RemoveVerticalVelocity();
  const engine::Vec2 up = c->up();
  const float step = m * gravity().y * GameTime::fixedDeltaTime();
  const engine::Vec2 v = velocity();
  SetVelocity({v.x + up.x * step, v.y + up.y * step});
}

void CharacterAction::RemoveVerticalVelocity() {
  if (ICharacterController* c = controller()) SetVelocity(Project(velocity(), c->right()));
}

void CharacterAction::RemoveHorizontalVelocity() {
  if (ICharacterController* c = controller()) SetVelocity(Project(velocity(), c->up()));
}

IQuib* CharacterAction::quib() { return IQuib::instance(); }

}  // namespace game
