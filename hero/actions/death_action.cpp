/*
 * Runs the hero's death from stop to revival, with two one-shot helpers for ground snapping and
 * walk speed. Entry fixes the total time and turns the controller off, each update adds gravity to
 * the velocity and counts the time, and exit turns the controller back on.
 */
#include "hero/actions/death_action.h"

#include "core/controllers/base_controller.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "hero/quib_movement_controller.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

void DeathAction::OnEnter() {
  SetVelocity({0.0f, 0.0f});
  Anim* anim = characterAnimation();
  // Without an animation component the wait is just the extra 1.5 s, so the death still completes.
  m_deathTotalTime = (anim != nullptr ? anim->GetLength("die") : 0.0f) + _extraDeathTime;
  PlayAnimation(std::string_view("die"));
  m_elapsedTime = 0.0f;
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::Death, true);
  if (BaseController* c = controller()) c->SetEnabled(false);
}

void DeathAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  // Clearing the speed before gravity is added keeps it from building up while he lies on the
  // ground.
  if (const BaseController* c = controller(); c != nullptr && c->hitBelow()) SetVelocity({0.0f, 0.0f});
  const engine::Vec3 g = engine::Physics::Gravity();
  SetVelocity(velocity() + engine::Vec2{g.x, g.y} * dt);
  m_elapsedTime += dt;
  if (m_elapsedTime <= m_deathTotalTime) return;
  Finish();
  if (QuibMovementController* m = quibMovementController()) m->DeathComplete();
}

void DeathAction::OnExit() {
  if (BaseController* c = controller()) c->SetEnabled(true);
}

void GoToGroundAction::OnUpdate() {
  if (BaseController* c = controller()) c->GoToGround();
  Finish();
}

void UpdateMovementSpeedAction::OnEnter() {
  if (QuibMovementController* m = quibMovementController()) m->UpdateMovementSpeed();
  Finish();
}

}  // namespace game
