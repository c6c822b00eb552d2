/*
 * Moves a crawler along terrain by probing with rays, choosing one surface and steering towards
 * it. OnEnter takes the enemy's object and halves the box sizes; each fixed step then casts the
 * rays, updates surfaceHit, eases rotation and height towards it and advances. runSpecialCase
 * carries across steps and freezes surfaceHit while the crawler rounds a corner.
 */
#include "enemies/crawlers/new_wall_crawler_walk_action.h"

#include <cmath>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

constexpr float TINY = 0.00001f;

std::optional<engine::RaycastHit> Ray(engine::Vec3 from, engine::Vec3 along, float length, std::uint32_t mask) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, along, hit, length, mask)) return std::nullopt;
  return hit;
}

}  // namespace

void NewWallCrawlerWalkAction::Fields(engine::FieldSink& f) {
  f.Add("width", width);
  f.Add("height", height);
  f.Add("horizontalSpeed", horizontalSpeed);
  f.Add("verticalSpeed", verticalSpeed);
}

void NewWallCrawlerWalkAction::OnEnter() {
  Npc* npc = parent();
  m_body = engine::Ref<engine::SceneObject>(npc != nullptr ? &npc->Object() : nullptr);
  halfWidth = width.Get() * 0.5f;
  halfHeight = height.Get() * 0.5f;
  platformLayerMask = _terrainMask;
  // The crawler moves its transform itself; the box controller must not carry it anywhere else.
  if (BaseController* c = controller()) c->SetVelocity({0, 0});
}

engine::Transform* NewWallCrawlerWalkAction::body() {
  engine::SceneObject* o = m_body.Get();
  return o != nullptr ? &o->GetTransform() : nullptr;
}

void NewWallCrawlerWalkAction::OnFixedUpdate() {
  engine::Transform* t = body();
  if (t == nullptr) return;
  const float dt = GameTime::fixedDeltaTime();
  const engine::Vec3 p = t->Position();
  const engine::Vec3 right = t->Right();
  const engine::Vec3 up = t->Up();
  const engine::Vec3 down = up * -1.0f;
  const float reach = 2.0f * height.Get();

  // The down rays start half a height above the centre and run two heights, so with height 1 they
  // end 1.5 below the centre.
  const auto left = Ray(p - right * halfWidth + up * halfHeight, down, reach, platformLayerMask);
  auto ahead = Ray(p + right * halfWidth + up * halfHeight, down, reach, platformLayerMask);
  const auto front = Ray(p, right, halfWidth, platformLayerMask);
  // A wall ahead replaces the front floor hit, so it also rules out the outer-corner case below.
  if (front) ahead = front;
  const auto centre = Ray(p + up * halfHeight, down, reach, platformLayerMask);

  if (!runSpecialCase) {
    if (left && !centre && !ahead) {
      // The front has gone past an outer corner: turn about the corner as if the surface faced ahead.
      engine::RaycastHit corner;
      corner.normal = right;
      corner.point = p - up * halfHeight;
      surfaceHit = corner;
      runSpecialCase = true;
    } else if (front) {
      surfaceHit = front;
    } else if (ahead) {
      surfaceHit = ahead;
    } else {
      surfaceHit.reset();
    }
  } else if (centre && ahead && std::fabs(1.0f - engine::Dot(centre->normal, ahead->normal)) < _agreement) {
    // A tolerance of 0.01 means normals within about 8 degrees of each other; the corner stays the
    // target for this last step.
    runSpecialCase = false;
  }

  engine::Vec3 correction{};
  if (surfaceHit && halfHeight > 0.0f) {
    const engine::Quat target = engine::Quat::LookRotation(t->Forward(), surfaceHit->normal);
    t->SetRotation(engine::Quat::Lerp(t->Rotation(), target, _turnRate * dt));
    const engine::Vec3 n = surfaceHit->normal * halfHeight;
    // d is the distance from the surface in half heights, and v the offset still to make up: at
    // half height 0.5 and distance 0.7, d is 1.4 and v is 0.2 towards the surface.
    const float d = engine::Dot(n, p - surfaceHit->point) / engine::Dot(n, n);
    const engine::Vec3 v = n - n * d;
    const float length = v.Length();
    const engine::Vec3 s = length <= TINY ? engine::Vec3{} : v * (verticalSpeed.Get() * dt / length);
    // Capping the step at the remaining offset prevents overshoot: verticalSpeed 2 and dt 0.02
    // give 0.04, so an offset of 0.03 is closed exactly.
    correction = length < s.Length() ? v : s;
  }
  t->SetPosition(p + right * (horizontalSpeed.Get() * dt) + correction);
}

}  // namespace game
