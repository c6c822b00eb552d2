/*
 * Changes the controller's velocity: sets it outright, slows it, adds gravity or reverses it. Most
 * of the work happens in the physics step, where the current velocity is read, altered and written
 * back, so results build up from step to step. The turning action runs per frame instead and
 * reverses the root's right axis together with the velocity.
 */
#include "enemies/actions/movement/npc_velocity_actions.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/contracts/i_universe.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"

namespace game {

void NpcSetVelocity::Fields(engine::FieldSink& f) { f.Add("newVelocity", newVelocity); }

void NpcSetVelocity::OnEnter() {
  SetVelocity(newVelocity.Get());
  Finish();
}

void NpcDecelerateAction::Fields(engine::FieldSink& f) {
  f.Add("minSpeed", minSpeed);
  f.Add("decelaration", decelaration);
}

void NpcDecelerateAction::OnFixedUpdate() {
  engine::Vec2 v = velocity();
  v = v - v.Normalized() * (decelaration.Get() * GameTime::fixedDeltaTime());
  // The length is clamped after the reduction: speed 5, deceleration 1 and a step of 0.02 give
  // 4.98, and with minSpeed 1 the slowing stops at 1. A velocity already slower than minSpeed is
  // raised to it.
  SetVelocity(v.Normalized() * std::max(minSpeed.Get(), v.Length()));
}

void NpcGravityFallAction::Fields(engine::FieldSink& f) { f.Add("finishedEvent", finishedEvent); }

void NpcGravityFallAction::OnFixedUpdate() {
  ApplyNormalGravity(1.0f);
  if (HitBelow()) End(finishedEvent);
}

void ApplyNormalGravityAction::Fields(engine::FieldSink& f) { f.Add("executeOnUpdate", executeOnUpdate); }

void ApplyNormalGravityAction::OnEnter() {
  // In the repeating mode entry neither applies gravity nor finishes; the physics step does all
  // the work.
  if (executeOnUpdate) return;
  ApplyNormalGravity(1.0f);
  Finish();
}

void ApplyNormalGravityAction::OnFixedUpdate() {
  if (executeOnUpdate) ApplyNormalGravity(1.0f);
}

void NpcTurnOnCollideAction::DoUpdate() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  const engine::Vec2 v = velocity();
  bool turn = HitRight();
  IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  const engine::Collider* body = npc->Object().GetComponent<engine::Collider>();
  if (!turn && room != nullptr && body != nullptr) {
    const engine::Bounds box = body->GetBounds(), area = room->bounds();
    // The velocity sign prevents turning back while still over the edge. With the box at 101, the
    // edge at 100 and v.x 3, it turns; the next frame has v.x -3 and passes.
    turn = (box.Max().x > area.Max().x && v.x >= 0.0f) || (box.Min().x < area.Min().x && v.x <= 0.0f);
  }
  if (!turn) return;
  engine::Transform& t = npc->GetTransform();
  // Axis and velocity are reversed together, otherwise the enemy would move backwards relative to
  // its right side.
  t.SetRight(-t.Right());
  SetVelocity(-v);
}

}  // namespace game
