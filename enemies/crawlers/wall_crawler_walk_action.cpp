/*
 * Drives a rigid body along terrain by turning it to the surface it finds and setting its
 * velocity. OnEnter gathers the speed, the body and the sphere, snaps to a wall close by and
 * derives the first direction; each fixed step probes along that direction, realigns and derives
 * the next one. Align must come before Heading, because the heading is read from the body's
 * rotated right axis. OnExit stops the body.
 */
#include "enemies/crawlers/wall_crawler_walk_action.h"

#include "core/characters/character_sheet.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_rigidbody_movement_controller.h"
#include "enemies/core/npc_with_parameters.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace game {
namespace {

constexpr float SNAP_REACH = 1.1f;      // radii
constexpr float PROBE_RADIUS = 0.5f;    // radii
constexpr float PROBE_REACH = 0.9f;     // radii

}  // namespace

void WallCrawlerWalkAction::OnEnter() {
  Npc* npc = parent();
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  speed = sheet != nullptr ? sheet->speed : 0.0f;
  MovementController* movement = movementController();
  engine::SceneObject* body = movement != nullptr ? &movement->Object() : nullptr;
  rigid = engine::Ref<engine::Rigidbody>(body != nullptr ? body->GetComponent<engine::Rigidbody>() : nullptr);
  collide = engine::Ref<engine::SphereCollider>(body != nullptr ? body->GetComponent<engine::SphereCollider>() : nullptr);
  rigidMoveController = engine::Ref<NPCRigidbodyMovementController>(dynamic_cast<NPCRigidbodyMovementController*>(movement));
  auto* leftRight = dynamic_cast<NpcWithLeftRightParameter*>(npc);
  startLeft = leftRight != nullptr && leftRight->left;
  if (rigid.Get() == nullptr || collide.Get() == nullptr) {
    // Everything here is measured in the sphere's radius: without one there is nothing to crawl with.
    if (!m_warnedNoSphere) {
      engine::Log::Error(Where("collide") + ": " + (npc != nullptr ? npc->Object().Name() : std::string("the enemy")) +
                         " has no rigid body with a sphere collider on its movement object");
      m_warnedNoSphere = true;
    }
    return;
  }
  SnapToNearestWall();
  direction = Heading();
}

// Needs a live rigid body; OnEnter and OnFixedUpdate check for one before calling.
engine::Vec2 WallCrawlerWalkAction::Heading() {
  const engine::Vec2 right = rigid->GetTransform().Right().XY();
  return startLeft ? right * -1.0f : right;
}

void WallCrawlerWalkAction::SnapToNearestWall() {
  engine::Transform& t = rigid->GetTransform();
  const float r = collide->Radius();
  const engine::Vec3 from = t.Position();
  // The first hit in the order up, down, right, left wins, even if a later direction has a closer
  // surface. A sphere of radius 0.5 is searched to 0.55 from its centre, just past its own skin.
  for (const engine::Vec3 along : {t.Up(), t.Up() * -1.0f, t.Right(), t.Right() * -1.0f}) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, along, hit, SNAP_REACH * r, _terrainMask)) {
      Align(hit.normal);
      return;
    }
  }
}

void WallCrawlerWalkAction::Align(engine::Vec3 normal) {
  engine::Transform& t = rigid->GetTransform();
  t.SetRotation(engine::Quat::LookRotation(t.Forward(), normal));
}

void WallCrawlerWalkAction::OnFixedUpdate() {
  engine::Rigidbody* body = rigid.Get();
  if (body == nullptr || collide.Get() == nullptr) return;
  if (paused()) {
    // Only the velocity is cleared; direction is kept, so crawling resumes the same way after the
    // pause.
    body->SetVelocity({0, 0, 0});
    return;
  }
  engine::Transform& t = body->GetTransform();
  const float r = collide->Radius();
  const engine::Vec3 from = t.Position();
  engine::RaycastHit hit;
  // At radius 0.5 this casts a sphere of 0.25 over 0.45, so it feels a wall up to 0.7 ahead of the
  // centre. Heading right on a floor, a wall facing (-1, 0) becomes the new up and the heading
  // turns to (0, 1), up the wall.
  bool found = engine::Physics::SphereCast(from, PROBE_RADIUS * r, {direction.x, direction.y, 0}, hit, PROBE_REACH * r,
                                           _terrainMask);
  if (!found) found = engine::Physics::SphereCast(from, PROBE_RADIUS * r, t.Up() * -1.0f, hit,
                                                  engine::UNLIMITED_DISTANCE, _terrainMask);
  // With no surface found, the last velocity and direction stay in force.
  if (!found) return;
  Align(hit.normal);
  direction = Heading();
  body->SetVelocity({direction.x * speed, direction.y * speed, 0});
}

void WallCrawlerWalkAction::OnExit() {
  if (engine::Rigidbody* body = rigid.Get()) body->SetVelocity({0, 0, 0});
}

}  // namespace game
