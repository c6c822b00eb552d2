/*
 * Walks the hero a set distance by moving his controller directly. Initialize takes hold of him
 * once, saving his base velocity and setting his facing and clip; both update methods call it
 * first, so either can complete a late start. OnFixedUpdate does the moving and OnUpdate measures
 * the distance, with m_walkEnded telling the physics step to stop. OnExit gives back the velocity
 * Initialize saved.
 */
#include "world/story/cinematic_quib_walk.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "presentation/anim/anim.h"

namespace game {

namespace {

QuibMovementController* Movement(const engine::Ref<Quib>& quib) {
  Quib* q = quib.Get();
  return q != nullptr ? q->quibMovementController() : nullptr;
}

BaseController* Controller(const engine::Ref<Quib>& quib) {
  QuibMovementController* m = Movement(quib);
  return m != nullptr ? m->controller() : nullptr;
}

}  // namespace

void CinematicQuibWalk::Fields(engine::FieldSink& f) {
  f.Add("m_walkDistance", m_walkDistance);
  f.Add("m_goLeft", m_goLeft);
}

// The walk is moved in OnFixedUpdate, so the machine is told to handle physics steps.
void CinematicQuibWalk::OnPrepare() { Machine().SetHandlesPhysicsStep(true); }

void CinematicQuibWalk::OnEnter() {
  m_initialized = false;
  Initialize();
}

bool CinematicQuibWalk::Initialize() {
  if (m_initialized) return true;
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  BaseController* c = movement != nullptr ? movement->controller() : nullptr;
  // Nothing has been changed yet, so a failed try can simply be repeated.
  if (c == nullptr) return false;
  m_quib = engine::Ref<Quib>(*quib);
  m_quibStartXPosition = c->position().x;
  if (Anim* anim = quib->characterAnimation()) anim->PlayIfNotPlaying("walk");
  movement->facingRight = m_goLeft.IsNone() || !m_goLeft.Get();
  m_savedVelocity = movement->baseVelocity;
  movement->baseVelocity = {};
  m_walkEnded = false;
  m_initialized = true;
  return true;
}

void CinematicQuibWalk::OnUpdate() {
  if (!Initialize()) return;
  const BaseController* c = Controller(m_quib);
  if (c == nullptr) return;
  const float distance = m_walkDistance.IsNone() ? 0.0f : m_walkDistance.Get();
  // Absolute, so it serves both directions: from x 10 with a distance of 4, walking left ends at x
  // 6 or below. A hero who is blocked short of that keeps the action running.
  if (std::fabs(m_quibStartXPosition - c->position().x) < distance) return;
  m_walkEnded = true;
  if (Anim* anim = m_quib.Get()->characterAnimation()) anim->PlayIfNotPlaying("idle");
  Finish();
}

void CinematicQuibWalk::OnFixedUpdate() {
  if (!Initialize() || m_walkEnded) return;
  QuibMovementController* movement = Movement(m_quib);
  BaseController* c = Controller(m_quib);
  if (movement == nullptr || c == nullptr) return;
  const float step = engine::Time::fixedDeltaTime() * movement->movementSpeed();
  c->Move({movement->facingRight ? step : -step, 0.0f});
}

void CinematicQuibWalk::OnExit() {
  engine::Log::Info(RealTimeText() + " No longer forcing Quib to walk.");
  // Without a completed Initialize no velocity was saved, so there is nothing to give back.
  QuibMovementController* movement = m_initialized ? Movement(m_quib) : nullptr;
  if (movement == nullptr) return;
  movement->baseVelocity = m_savedVelocity;
  movement->Idle();
}

}  // namespace game
