/*
 * Links a state-machine action to the character on its machine's owner. Lookups form a chain: the
 * movement controller leads to the kinematic controller and the character, and the character to
 * its animation; a missing link comes back as null, zero or no effect. The velocity helpers read
 * and write through the virtual velocity and SetVelocity, so an action that overrides those two
 * reuses the same arithmetic on its own value.
 */
#include "core/characters/character_action.h"

#include <typeinfo>

#include "core/base/fixed_update_service.h"
#include "core/base/game_time.h"
#include "core/characters/movement_controller.h"
#include "core/contracts/i_character.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "engine/fsm/machine.h"
#include "engine/physics/physics.h"
#include "framework/services/service_locator.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }

/// `v` projected on `axis` in the plane; zero for an axis of (near) zero length.
engine::Vec2 ProjectInPlane(engine::Vec2 v, engine::Vec2 axis) {
  return engine::Project(engine::Vec3(v, 0.0f), engine::Vec3(axis, 0.0f)).XY();
}

std::string OwnerName(const engine::fsm::Action& action) {
  const engine::SceneObject* owner = action.Machine().Owner();
  return owner != nullptr ? owner->Name() : std::string("null");
}

}  // namespace

void CharacterAction::OnPrepare() {
  Machine().SetHandlesPhysicsStep(true);
  engine::SceneObject* owner = Machine().Owner();
  // Only an empty cache is filled, so a controller found earlier is kept when the action is
  // prepared again.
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
  // The result is stored even when it is null. The early return above then fails again, so while
  // the owner has no movement controller each call repeats the search and both warnings.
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

ICharacter* CharacterAction::character() {
  MovementController* m = movementController();
  if (m == nullptr) {
    engine::Log::Warning(Now() + " Missing movementController on " + OwnerName(*this));
    return nullptr;
  }
  return m->character();
}

Anim* CharacterAction::characterAnimation() {
  ICharacter* c = character();
  if (c == nullptr) {
    engine::Log::Warning(Now() + " Cannot find the ICharacter associated with " + OwnerName(*this));
    return nullptr;
  }
  Anim* anim = c->characterAnimation();
  if (anim == nullptr) {
    engine::Log::Warning(Now() + " Cannot find a character animation on " + c->transform().Object().Name());
  }
  return anim;
}

void CharacterAction::PlayAnimation(std::string_view clip) {
  if (clip.empty()) return;
  Anim* anim = characterAnimation();
  if (anim != nullptr && anim->HasClip(clip)) anim->Play(clip);
}

float CharacterAction::PlayAnimation(const engine::fsm::FsmString& clip) {
  if (clip.IsNone()) return 0.0f;
  const std::string& name = clip.Get();
  // An empty name skips playing, yet its length is still asked for below. With a name set, the
  // animation is looked up twice, so a missing one logs its warnings twice.
  PlayAnimation(std::string_view(name));
  Anim* anim = characterAnimation();
  return anim != nullptr ? anim->GetLength(name) : 0.0f;
}

FixedUpdateService* CharacterAction::fixedUpdateService() {
  // One reference shared by all actions. A failed lookup is not final: while the reference is
  // empty, the next call asks the locator again.
  static ServiceRef<FixedUpdateService> s_service;
  if (FixedUpdateService* cached = s_service.Get()) return cached;
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return nullptr;
  s_service = locator->GetService<FixedUpdateService>();
  return s_service.Get();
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
  // Blocked speed is dropped before gravity is added, so a standing character carries one step of
  // fall instead of a speed that grows each step. With gravity -10, m = 1, a step of 0.02 and up
  // (0, 1), a grounded velocity of (3, -0.2) becomes (3, 0) and then (3, -0.2) again.
  if ((vertical < 0 && c->hitBelow()) || (vertical > 0 && c->hitAbove())) RemoveVerticalVelocity();
  const engine::Vec2 up = c->up();
  // Only gravity's y counts, and it is applied along the controller's up axis, so the pull turns
  // with a tilted controller. A negative y gives a negative step, which points against up.
  const float step = m * gravity().y * GameTime::fixedDeltaTime();
  // Read only now, after the removal above; a value taken earlier would put the blocked speed
  // back.
  const engine::Vec2 v = velocity();
  SetVelocity({v.x + up.x * step, v.y + up.y * step});
}

void CharacterAction::RemoveVerticalVelocity() {
  // Projecting, rather than zeroing y, also suits a turned controller: with right (0.6, 0.8), a
  // velocity of (5, 0) has 3 along the axis and becomes (1.8, 2.4).
  if (ICharacterController* c = controller()) SetVelocity(ProjectInPlane(velocity(), c->right()));
}

void CharacterAction::RemoveHorizontalVelocity() {
  if (ICharacterController* c = controller()) SetVelocity(ProjectInPlane(velocity(), c->up()));
}

IQuib* CharacterAction::quib() { return IQuib::instance(); }

}  // namespace game
