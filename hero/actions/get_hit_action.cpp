#include "hero/actions/get_hit_action.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/app/application.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "engine/physics/physics.h"
#include "framework/utils/interpolate.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_movement_controller.h"

namespace game {

namespace {
/// Below this squared length the initial velocity counts as none and the curve is skipped.
constexpr float NO_VELOCITY_SQUARED = 9.9999994e-11f;
/// How far in front of a missed wall the hero is put back, as a share of his smallest extent.
constexpr float PLACE_BACK_SHARE = 0.9999f;
}  // namespace

engine::Vec2 GetHitAction::KnockBackVelocity(engine::Vec2 initial, int direction, float elapsed, float total) {
  const float e = initial.x * float(direction);
  const float vx = Interpolate::Linear(e, -e, elapsed, total);
  const float half = total / 2.0f;
  const float vy = elapsed < half ? Interpolate::EaseOutQuad(initial.y, -initial.y, elapsed, half)
                                  : Interpolate::EaseInQuad(0.0f, -initial.y, elapsed - half, half);
  return {vx, vy};
}

int GetHitAction::KnockBackDirection(const engine::Vec3* hitVector, engine::Vec2 baseVelocity) {
  if (hitVector != nullptr && hitVector->x != 0.0f) return hitVector->x > 0.0f ? 1 : -1;
  return baseVelocity.x <= 0.0f ? -1 : 1;
}

BaseController* GetHitAction::Controller() {
  QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->controller() : nullptr;
}

engine::Vec2 GetHitAction::CurrentPosition() {
  const BaseController* c = Controller();
  return c != nullptr ? c->position() : position();
}

void GetHitAction::OnEnter() {
  const engine::fsm::Variable* v = Machine().FindVariable(HIT_VECTOR);
  const bool written = v != nullptr && !v->IsNone();
  const engine::Vec3 hit = written ? v->Get<engine::Vec3>() : engine::Vec3{};
  m_direction = KnockBackDirection(written ? &hit : nullptr, velocity());
  m_initialVelocity = INITIAL_VELOCITY;
  m_elapsedTime = 0.0f;
  QuibAnimationController* form = animations();
  m_totalTime = form != nullptr && form->HasClip(CLIP) ? form->GetLength(CLIP) : DEFAULT_TIME;
  m_previousPosition = CurrentPosition();

  const BaseController* c = Controller();
  const engine::Vec3 e = c != nullptr ? c->bounds().extents : engine::Vec3{};
  m_smallestExtent = std::min({e.x, e.y, e.z});
  m_smallestExtentSquared = m_smallestExtent * m_smallestExtent;
  m_smallestExtentReduced = PLACE_BACK_SHARE * m_smallestExtent;

  if (form != nullptr) form->GetHit();
}

void GetHitAction::DoUpdate() {
  engine::Vec2 v = velocity();
  if (m_initialVelocity.x * m_initialVelocity.x + m_initialVelocity.y * m_initialVelocity.y >= NO_VELOCITY_SQUARED &&
      m_totalTime > 0.0f)
    v = KnockBackVelocity(m_initialVelocity, m_direction, m_elapsedTime, m_totalTime);
  // Engine time: the knock-back runs on through the devolution charge's pause, which leaves the hero free.
  m_elapsedTime += engine::Time::deltaTime();
  SetVelocity(v);
  CheckForCollisionMiss();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void GetHitAction::CheckForCollisionMiss() {
  const engine::Vec2 now = CurrentPosition();
  const engine::Vec2 move = now - m_previousPosition;
  const float moved = move.x * move.x + move.y * move.y;
  BaseController* c = Controller();
  if (c != nullptr && moved > m_smallestExtentSquared && moved > 0.0f) {
    const float length = std::sqrt(moved);
    const engine::Vec2 dir = move * (1.0f / length);
    engine::RaycastHit hit;
    // The controller's own mask: terrain and the level objects it collides with.
    if (engine::Physics::Raycast({m_previousPosition.x, m_previousPosition.y, 0.0f}, {dir.x, dir.y, 0.0f}, hit, length,
                                 std::uint32_t(c->collisionLayerMask()))) {
      c->SetPosition(engine::Vec2{hit.point.x, hit.point.y} - dir * m_smallestExtentReduced);
      if (engine::Application::isDevelopmentBuild())
        engine::Log::Info("[" + engine::FormatFloat(engine::Time::time()) + " " + engine::FullTypeName<GetHitAction>() +
                          "] Collision MISS detected! Correcting.");
    }
  }
  m_previousPosition = CurrentPosition();
}

void GetHitAction::DoFixedUpdate() {
  HandleMovingIntoSlopedCeiling();
  // The gravity step clears a vertical speed that runs into the ground by the controller's last step,
  // which on the ground still points down: it would flatten the arc's rise every step and the hero
  // would only slide. While the arc rises freely, only gravity is added. The next frame's curve
  // overwrites either.
  const BaseController* c = Controller();
  if (c != nullptr && velocity().y > 0.0f && !c->hitAbove()) {
    SetVelocity(velocity() + c->up() * (gravity().y * GameTime::fixedDeltaTime()));
    return;
  }
  ApplyNormalGravity(1.0f);
}

void GetHitAction::OnExit() { SetVelocity({0.0f, 0.0f}); }

}  // namespace game
