/*
 * Turns the steam column's contact with the hero into a gravity modifier stored under the key the
 * vertical vents share, and moves the effect anchor to whatever blocks the column overhead. Each
 * update works the modifier out again from the hero's form and fall speed. The stop and disable
 * paths write zero under the same key, so nothing is left behind when updates no longer do it.
 */
#include "objects/vents/vertical_steam_vent.h"

#include <string>

#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "hero/vertical_steam_hook.h"
#include "objects/vents/vent_registry.h"

namespace game {

bool VerticalSteamVent::isAffectingQuib() { return VentRegistry::Current().IsTouching(_ventTypeKey); }

void VerticalSteamVent::Fields(engine::FieldSink& f) {
  BaseVent::Fields(f);
  f.Add("m_quib1MinYVelocity", m_quib1MinYVelocity);
}

// The hook gets a static function, not one bound to this vent, so its answer does not depend on
// this object still existing.
void VerticalSteamVent::Awake() {
  BaseVent::Awake();
  // The hero's slam asks through his own slot; a level with a vertical vent answers it.
  VerticalSteamHook::Fill(&VerticalSteamVent::isAffectingQuib);
}

engine::Vec2 VerticalSteamVent::direction() const { return GetTransform().Up().XY(); }

void VerticalSteamVent::DoUpdate() {
  UpdateQuibGravityModifier();
  SetSteamVfxCollisionTransform();
}

void VerticalSteamVent::UpdateQuibGravityModifier() {
  Quib* hero = quib();
  StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr;
  QuibMovementController* movement = hero != nullptr ? hero->quibMovementController() : nullptr;
  // Both controllers are needed, since the forms below change the velocity along with the
  // modifier.
  if (effects == nullptr || movement == nullptr) return;
  float modifier = 0.0f;
  if (isTriggeringQuib()) {
    const int form = hero->level();
    if (form == 2) {
      const BaseController* controller = movement->controller();
      const bool grounded = controller != nullptr && controller->hitBelow();
      // Falling at -3 with nothing below gives velocity 0 and modifier -1. The zeroed velocity
      // still passes this test next time, so the hover holds; rising at 2 keeps its speed and gets
      // modifier 0.
      if (movement->baseVelocity.y <= 0.0f && !grounded) {
        movement->baseVelocity.y = 0.0f;
        modifier = -1.0f;
      }
    } else if (form != 3) {
      modifier = -2.0f;
      // With the default limit of -6, a fall of -10 becomes -6 at once, while -4 is left alone.
      if (movement->baseVelocity.y < m_quib1MinYVelocity) movement->baseVelocity.y = m_quib1MinYVelocity;
    }
  }
  // Written even when the modifier is 0, which clears the value of an earlier update once contact
  // or the hover ends.
  effects->SetGravityModifier(_ventTypeKey, modifier);
}

void VerticalSteamVent::ZeroGravityModifier() {
  Quib* hero = quib();
  if (StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr)
    effects->SetGravityModifier(_ventTypeKey, 0.0f);
}

void VerticalSteamVent::OnAllStoppedTriggeringQuib() {
  engine::Log::Info(std::to_string(engine::Time::frameCount()) +
                        " Got notice that a all vertical steams stopped triggering Quib.",
                    &Object());
  ZeroGravityModifier();
}

void VerticalSteamVent::HandleDisable() {
  BaseVent::HandleDisable();
  ZeroGravityModifier();
}

engine::Vec3 VerticalSteamVent::SetSteamVfxCollisionTransform() {
  const engine::SceneObject* spawn = spawnPoint();
  const engine::Vec3 from = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, {0.0f, 1.0f, 0.0f}, hit, engine::UNLIMITED_DISTANCE,
                               static_cast<std::uint32_t>(columnBlockingLayers()))) {
    PlaceEffectAnchor(hit.point, engine::Vec3{hit.normal.x, hit.normal.y, 0.0f});
    return hit.point;
  }
  // With nothing overhead, a point 999 units along the vent's own up direction serves as the far
  // end, and the anchor gets no surface normal.
  const engine::Vec3 far = GetTransform().Position() + GetTransform().Up() * 999.0f;
  PlaceEffectAnchor(far, std::nullopt);
  return far;
}

}  // namespace game
