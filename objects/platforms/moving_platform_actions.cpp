/*
 * Drives a shuttling platform through machine states that exchange their values as machine
 * variables. The init action fills in speed, pause length and offset, the move action travels
 * along the offset and reverses it on exit, and the pause action waits. Init has to run before the
 * others if the authored parameters are to take effect. The actions only move the transform and do
 * not report the displacement to a rider's platform.
 */
#include "objects/platforms/moving_platform_actions.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "objects/platforms/moving_platform_parameters.h"

namespace game {

namespace {

template <class T>
T ReadVariable(engine::fsm::Machine& machine, const char* name) {
  const engine::fsm::Variable* v = machine.FindVariable(name);
  // A missing variable reads as zero, which for the offset means no travel and for the pause no
  // wait.
  return v != nullptr ? v->Get<T>() : T{};
}

template <class T>
void WriteVariable(engine::fsm::Machine& machine, const char* name, T value) {
  if (engine::fsm::Variable* v = machine.FindVariable(name)) v->Set<T>(value);
}

}  // namespace

void MovingPlatformInitAction::OnEnter() {
  const engine::Transform* parent = Owner().GetTransform().Parent();
  const MovingPlatformParameters* p =
      parent != nullptr ? parent->Object().GetComponent<MovingPlatformParameters>() : nullptr;
  if (p == nullptr) {
    engine::Log::Error("MovingPlatformInitAction on '" + Owner().Name() +
                           "': no MovingPlatformParameters on its parent; the platform keeps its variables",
                       &Owner());
  } else {
    WriteVariable<float>(Machine(), moving_platform_vars::SPEED, p->speed);
    WriteVariable<float>(Machine(), moving_platform_vars::PAUSE_DURATION, p->pauseDuration);
    WriteVariable<engine::Vec3>(Machine(), moving_platform_vars::POSITION_DELTA, p->positionDelta);
  }
  Finish();
}

void MovingPlatformMoveAction::OnEnter() {
  m_speed = ReadVariable<float>(Machine(), moving_platform_vars::SPEED);
  m_startPosition = Owner().GetTransform().Position();
  // The target is fixed on entry, so changing the variable during the move has no effect on it.
  m_endPosition = m_startPosition + ReadVariable<engine::Vec3>(Machine(), moving_platform_vars::POSITION_DELTA);
}

void MovingPlatformMoveAction::OnExit() {
  const engine::Vec3 d = ReadVariable<engine::Vec3>(Machine(), moving_platform_vars::POSITION_DELTA);
  // An offset of (4, -2, 0) becomes (-4, 2, 0), while z keeps its sign. Whatever ended the move,
  // terrain included, the next one heads the other way.
  WriteVariable<engine::Vec3>(Machine(), moving_platform_vars::POSITION_DELTA, {-d.x, -d.y, d.z});
}

void MovingPlatformMoveAction::DoOnFixedUpdate() {
  engine::Transform& t = Owner().GetTransform();
  const engine::Vec3 at = t.Position();
  const engine::Vec3 toEnd = m_endPosition - at;
  const float remaining = toEnd.Length();
  const float step = m_speed * engine::Time::fixedDeltaTime();
  // Snaps to the end when the step would reach or pass it: with 0.03 left and a step of 0.04 it
  // lands exactly there. This also keeps a zero remainder out of the division.
  t.SetPosition(remaining <= step || remaining <= 0.0f ? m_endPosition : at + toEnd * (step / remaining));
  if (HitBoundary() || ReachedEndPosition()) Finish();
}

// Both axes must be done. For an offset of (4, 0) y passes at once and x decides.
bool MovingPlatformMoveAction::ReachedEndPosition() const {
  const engine::Vec3 at = Owner().GetTransform().Position();
  return std::fabs(at.x - m_startPosition.x) >= std::fabs(m_startPosition.x - m_endPosition.x) &&
         std::fabs(at.y - m_startPosition.y) >= std::fabs(m_startPosition.y - m_endPosition.y);
}

void MovingPlatformPauseAction::OnEnter() {
  m_elapsedTime = 0.0f;
  m_totalTime = ReadVariable<float>(Machine(), moving_platform_vars::PAUSE_DURATION);
}

void MovingPlatformPauseAction::DoOnUpdate() {
  m_elapsedTime += float(engine::Time::deltaTime());
  if (m_elapsedTime >= m_totalTime) Finish();
}

}  // namespace game
