/*
 * Pushes the hero along the vent's up axis and ends the bubble column where its stream meets
 * something or reaches the water surface. Each DoUpdate first finds that end point, then cuts the
 * column to it, then refreshes the push. The push is written under the kind's key, which the vents
 * blowing the same way share.
 */
#include "objects/vents/underwater_bubble_vent.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"
#include "hero/quib.h"
#include "hero/status_effect_controller.h"
#include "objects/vents/base_steam.h"
#include "objects/vents/underwater_bubbles.h"

namespace game {

namespace {
/// Terrain, the colliding level objects and what stops shots: what a bubble stream meets.
constexpr std::uint32_t BUBBLE_BLOCKING_MASK = (1u << 10) | (1u << 16) | (1u << 28);
}  // namespace

void UnderwaterBubbleVent::Fields(engine::FieldSink& f) {
  BaseVent::Fields(f);
  f.Add("m_quib1PushSpeed", m_quib1PushSpeed);
  f.Add("m_quib2PushVelocity", m_quib2PushVelocity);
}

engine::Vec2 UnderwaterBubbleVent::direction() const { return GetTransform().Up().XY(); }

void UnderwaterBubbleVent::DoUpdate() {
  const engine::Vec3 anchor = SetSteamVfxCollisionTransform();
  // The same point serves the effect and the column, so the bubbles end where the impact shows.
  if (BaseSteam* column = steam()) column->ClampFarBounds(anchor.XY());
  UpdateAdditionalVelocity();
}

void UnderwaterBubbleVent::UpdateAdditionalVelocity() {
  Quib* hero = quib();
  StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr;
  if (effects == nullptr) return;
  const engine::Vec2 up = GetTransform().Up().XY();
  if (!isTriggeringQuib()) {
    // Written on each update without contact, so no push outlasts it.
    effects->SetAdditionalVelocity(ventType(), {});
    return;
  }
  switch (hero->level()) {
    case 1: effects->SetAdditionalVelocity(ventType(), up * m_quib1PushSpeed); break;
    case 2: effects->SetAdditionalVelocity(ventType(), up * m_quib2PushVelocity); break;
    case 3: effects->SetAdditionalVelocity(ventType(), {}); break;
    // Any other form leaves the velocity last written under the key.
    default: break;
  }
}

void UnderwaterBubbleVent::OnAllStoppedTriggeringQuib() {
  Quib* hero = quib();
  if (StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr)
    effects->SetAdditionalVelocity(ventType(), {});
}

engine::Vec3 UnderwaterBubbleVent::SetSteamVfxCollisionTransform() {
  const engine::Vec3 from = GetTransform().Position();
  engine::RaycastHit hit;
  engine::Vec3 point;
  std::optional<engine::Vec3> normal;
  if (engine::Physics::Raycast(from, GetTransform().Up(), hit, engine::UNLIMITED_DISTANCE, BUBBLE_BLOCKING_MASK)) {
    point = hit.point;
    normal = hit.normal;
  } else {
    const engine::Vec2 d = direction();
    point = from + engine::Vec3{d.x, d.y, 0.0f} * 999.0f;
  }
  // Applies to a hit and to a miss alike, and lowers only y: a hit at height 12 with water at 9
  // moves the point to 9, while x and the surface normal stay as they were.
  if (const std::optional<float> level = UnderwaterBubbles::ActiveRoomWaterLevel()) point.y = std::min(point.y, *level);
  PlaceEffectAnchor(point, normal);
  return point;
}

}  // namespace game
