/*
 * Carries enemies or other objects to a point and reports arrival by an event or by finishing. The
 * frame movers compute a step from speed and game time, write the transform and snap onto the goal
 * once it is within reach. NpcGoToWorldPosition and NpcMoveTowardsQuib set the controller's
 * velocity instead and leave the displacement to it. Goals differ in when they are read:
 * MoveByAction and the waypoint mover fix theirs on entry, while the others read theirs again at
 * every step.
 */
#include "enemies/actions/movement/npc_go_to_actions.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sheet.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "core/controllers/character_controller_helper.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_with_parameters.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/machine.h"
#include "objects/paths/waypoint_manager.h"

namespace game {
namespace {

// An event left unset means plain completion, so a graph may either name a transition or rely on
// the action finishing.
void SendOrFinish(engine::fsm::Action& action, const engine::fsm::FsmEvent& event) {
  if (event.IsNone()) {
    action.Finish();
  } else {
    action.SendEvent(event);
  }
}

/// `from` moved toward `to` by `step` in x and y, landing on `to` (z kept) when no farther than the step.
/// Returns whether it landed.
bool StepXY(engine::Vec3& from, engine::Vec2 to, float step) {
  const engine::Vec2 remaining = to - from.XY();
  const float left = remaining.Length();
  // Landing covers a distance of 0 as well, which keeps the division below from dividing by zero.
  // Otherwise, from (0,0) to (3,4) with step 1, left is 5, the factor is 0.2 and the move is (0.6,
  // 0.8).
  if (left <= step) {
    from.x = to.x;
    from.y = to.y;
    return true;
  }
  const engine::Vec2 move = remaining * (step / left);
  from.x += move.x;
  from.y += move.y;
  return false;
}

bool GameIsPaused() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager.Get() != nullptr && manager.Get()->pauseData().paused();
}

}  // namespace

// --- MoveByAction ---

void MoveByAction::Fields(engine::FieldSink& f) {
  f.Add("movingObject", movingObject);
  f.Add("velocity", velocity);
  f.Add("distance", distance);
  f.Add("finishedEvent", finishedEvent);
}

void MoveByAction::OnEnter() {
  engine::SceneObject* moving = movingObject.Get().object.Get();
  // The object is held from entry on, so changing the variable during the state does not switch
  // the object being moved. OnUpdate also does nothing if this reference is empty.
  m_moving = engine::Ref<engine::SceneObject>(moving);
  if (moving == nullptr) {
    engine::Log::Error(Machine().GraphName() + "/" + StateName() + "/MoveByAction.movingObject: no object to move");
    Finish();
    return;
  }
  // The end point is computed once from the starting position. Velocity (0,3,0) with distance 6
  // gives a point 6 units up, reached in about 2 game seconds.
  m_target = moving->GetTransform().Position() + velocity.Get().Normalized() * distance.Get();
}

void MoveByAction::OnUpdate() {
  engine::SceneObject* moving = m_moving.Get();
  if (moving == nullptr) return;
  engine::Transform& t = moving->GetTransform();
  const float step = velocity.Get().Length() * GameTime::deltaTime();
  const engine::Vec3 remaining = m_target - t.Position();
  // The comparison is strict, so a step of 0 during a pause never counts as arrival. A remainder
  // exactly equal to the step is covered by the move below, and the end is reported on a later
  // update.
  if (remaining.Length() < step) {
    t.SetPosition(m_target);
    SendOrFinish(*this, finishedEvent);
    return;
  }
  t.SetPosition(t.Position() + remaining.Normalized() * step);
}

// --- NpcGoToFirstWaypointAction ---

void NpcGoToFirstWaypointAction::Fields(engine::FieldSink& f) { f.Add("finishedEvent", finishedEvent); }

void NpcGoToFirstWaypointAction::OnEnter() {
  auto* walker = dynamic_cast<NpcWithWaypoints*>(parent());
  const WaypointManager* path = walker != nullptr ? walker->waypointSystem() : nullptr;
  // An enemy without waypoints, without a path or with an empty path ends at once, which also
  // protects the front() call below.
  if (path == nullptr || path->cachedWaypoints().empty()) {
    End(finishedEvent);
    return;
  }
  m_target = path->cachedWaypoints().front();
  // Without edges the speed is 0, and the action ends only if the enemy already stands within the
  // landing radius.
  m_speed = path->waypointEdges.empty() ? 0.0f : path->waypointEdges.front().speed;
}

void NpcGoToFirstWaypointAction::DoUpdate() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  engine::Transform& t = npc->GetTransform();
  engine::Vec3 at = t.Position();
  const engine::Vec3 remaining = m_target - at;
  // The step is clamped to what is left: unclamped, a step longer than twice the landing radius can hop
  // over the point and back for ever without coming within it.
  const float step = std::min(m_speed * GameTime::deltaTime(), remaining.Length());
  at = at + remaining.Normalized() * step;
  // The squared limit 0.01 is a radius of 0.1. Unlike the StepXY movers, this distance includes z
  // and the landing takes over the waypoint's z.
  if ((m_target - at).SqrLength() <= 0.01f) {
    t.SetPosition(m_target);
    End(finishedEvent);
    return;
  }
  t.SetPosition(at);
}

// --- NpcGoToPositionAction ---

void NpcGoToPositionAction::Fields(engine::FieldSink& f) {
  f.Add("localPosition", localPosition);
  f.Add("speed", speed);
}

void NpcGoToPositionAction::OnEnter() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  engine::Transform& t = npc->GetTransform();
  engine::Vec3 local = t.LocalPosition();
  // An enemy already within 0.001 of the point is snapped onto it and finishes on entry, without
  // waiting for a frame step.
  if ((localPosition.Get() - local.XY()).Length() <= 0.001f) {
    StepXY(local, localPosition.Get(), 0.001f);
    t.SetLocalPosition(local);
    Finish();
  }
}

void NpcGoToPositionAction::DoUpdate() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  engine::Transform& t = npc->GetTransform();
  engine::Vec3 local = t.LocalPosition();
  const bool landed = StepXY(local, localPosition.Get(), speed.Get() * GameTime::deltaTime());
  // Written before finishing so that the last step, which lands exactly on the point, is applied
  // too.
  t.SetLocalPosition(local);
  if (landed) Finish();
}

// --- NpcGoToTransformAction ---

void NpcGoToTransformAction::Fields(engine::FieldSink& f) {
  f.Add("target", target);
  f.Add("speed", speed);
  f.Add("finishedEvent", finishedEvent);
}

void NpcGoToTransformAction::OnEnter() {
  if (target.Get().object.Get() == nullptr) {
    engine::Log::Error(Where("target") + ": no target to go to");
    End(finishedEvent);
    return;
  }
  // The tiny step serves as a tolerance: the action ends on entry only when the root is already
  // within 0.001 of the target in x and y.
  if (StepToward(0.001f)) End(finishedEvent);
}

void NpcGoToTransformAction::DoUpdate() {
  if (StepToward(speed.Get() * GameTime::deltaTime())) End(finishedEvent);
}

bool NpcGoToTransformAction::StepToward(float step) {
  Npc* npc = parent();
  // The target's position is read anew on each call, so a moving target is followed. If it
  // disappears, no arrival is reported.
  engine::SceneObject* goal = target.Get().object.Get();
  if (npc == nullptr || goal == nullptr) return false;
  engine::Transform& t = npc->GetTransform();
  engine::Vec3 at = t.Position();
  const bool landed = StepXY(at, goal->GetTransform().Position().XY(), step);
  // An entry short of the target leaves the root where it is.
  if (landed || step > 0.001f) t.SetPosition(at);
  return landed;
}

// --- NpcGoToWorldPosition ---

void NpcGoToWorldPosition::Fields(engine::FieldSink& f) {
  f.Add("m_speed", m_speed);
  f.Add("m_targetWorldPosition", m_targetWorldPosition);
}

void NpcGoToWorldPosition::OnEnter() {
  // Cleared before the early exits so that a flag left from an earlier entry cannot let
  // OnFixedUpdate steer.
  m_running = false;
  // This test comes first, so a speed of practically 0 finishes silently; the warning below is for
  // values that pass it but leave a variable unset.
  if (m_speed.Get() <= 0.00001f) {
    Finish();
    return;
  }
  if (m_speed.IsNone() || m_targetWorldPosition.IsNone()) {
    engine::Log::Warning(RealTimeText() + " NpcGoToWorldPosition is not set up properly.");
    Finish();
    return;
  }
  // The steering is done in OnFixedUpdate, so the machine is told to handle physics steps before
  // running is switched on.
  Machine().SetHandlesPhysicsStep(true);
  m_running = true;
}

void NpcGoToWorldPosition::DoUpdate() {
  BaseController* c = controller();
  CharacterAnimationController* art = animations();
  if (c == nullptr || art == nullptr) return;
  const bool right = m_targetWorldPosition.Get().x >= c->position().x;
  engine::Transform& t = art->GetTransform();
  engine::Vec3 scale = t.LocalScale();
  // Taking the absolute value first makes repeated frames harmless: a scale of 1.5 or -1.5 becomes
  // 1.5 facing right and -1.5 facing left, with its size kept. A goal straight above or below
  // counts as right.
  scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
  t.SetLocalScale(scale);
  // The animation controller redraws its facing from the flag each frame; agree with the written side.
  SetFacingRight(right);
}

void NpcGoToWorldPosition::OnFixedUpdate() {
  BaseController* c = controller();
  if (!m_running || c == nullptr || GameIsPaused()) return;
  const engine::Vec2 goal = m_targetWorldPosition.Get();
  // The direction is recalculated each physics step, so a controller pushed aside still heads for
  // the goal.
  SetVelocity((goal - c->position()).Normalized() * m_speed.Get());
  if (CharacterControllerHelper::ControllerIsClose(*c, goal)) {
    // Replaces the velocity set just above, so the controller does not keep drifting after
    // arrival; clearing the flag stops later physics steps from steering again.
    SetVelocity({0.0f, 0.0f});
    m_running = false;
    Finish();
  }
}

// --- NpcMoveTowardsQuib ---

void NpcMoveTowardsQuib::DoUpdate() {
  IQuib* hero = quib();
  Npc* npc = parent();
  if (hero == nullptr || npc == nullptr) return;
  const CharacterSheet* sheet = npc->characterSheet();
  const engine::Vec2 toHero = hero->quibTransform().Position().XY() - rootPosition();
  // Only the direction to the hero matters, so the speed is the same at any distance. Without a
  // character sheet the enemy is held at zero velocity.
  SetVelocity(toHero.Normalized() * (sheet != nullptr ? sheet->speed : 0.0f));
  FaceQuib();
}

}  // namespace game
