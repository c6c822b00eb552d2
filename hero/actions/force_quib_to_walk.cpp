/*
 * Walks the hero a set distance without reading input, by replacing the walk's update and physics
 * steps. Entry zeroes the velocity and the fixed step moves the controller directly, while the
 * frame update measures the distance from the starting x.
 */
#include "hero/actions/force_quib_to_walk.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "hero/quib_movement_controller.h"
#include "presentation/anim/anim.h"

namespace game {

void ForceQuibToWalk::Fields(engine::FieldSink& f) {
  f.Add("m_walkDistance", m_walkDistance);
  f.Add("m_goLeft", m_goLeft);
}

void ForceQuibToWalk::OnEnter() {
  // The walk's entry may already have sent "falling"; the set-up below runs either way, so the exit that
  // follows has a velocity to give back.
  WalkAction::OnEnter();
  engine::Log::Info(RealTimeText() + " Forcing Quib to walk.");
  m_quibStartXPosition = position().x;
  if (Anim* anim = characterAnimation()) anim->PlayIfNotPlaying("walk");
  UpdateFacing();
  // Set after UpdateFacing so that the authored direction has the last word; unset means right.
  SetFacingRight(m_goLeft.IsNone() || !m_goLeft.Get());
  m_savedVelocity = velocity();
  SetVelocity({0.0f, 0.0f});
}

void ForceQuibToWalk::DoUpdate() {
  const float distance = m_walkDistance.IsNone() ? 0.0f : m_walkDistance.Get();
  // The absolute difference serves both directions. An unset distance is 0 and finishes on the
  // first update.
  if (std::fabs(m_quibStartXPosition - position().x) >= distance) Finish();
}

void ForceQuibToWalk::DoFixedUpdate() {
  QuibMovementController* m = quibMovementController();
  BaseController* c = controller();
  if (m == nullptr || c == nullptr) return;
  // At a speed of 5 and a fixed step of 0.02 s he moves 0.1 each step.
  const float step = engine::Time::fixedDeltaTime() * m->movementSpeed();
  c->Move({facingRight() ? step : -step, 0.0f});
}

void ForceQuibToWalk::OnExit() {
  engine::Log::Info(RealTimeText() + " No longer forcing Quib to walk.");
  SetVelocity(m_savedVelocity);
  if (QuibMovementController* m = quibMovementController()) m->Idle();
}

}  // namespace game
