/*
 * Pushes the hero along the vent's right axis while a vent of its kind touches him, and keeps the
 * impact effect where the steam lands. Both are refreshed on each DoUpdate, so a change of form,
 * walk speed or rotation takes effect at once. The push goes to the hero's status effect
 * controller under the kind's key, and every path that ends it writes zero under that same key.
 */
#include "objects/vents/horizontal_steam_vent.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"

namespace game {

void HorizontalSteamVent::Fields(engine::FieldSink& f) {
  BaseVent::Fields(f);
  f.Add("m_debugDisplay", m_debugDisplay);
}

engine::Vec2 HorizontalSteamVent::direction() const { return GetTransform().Right().XY(); }

void HorizontalSteamVent::DoUpdate() {
  if (m_debugDisplay) engine::Log::Info(std::string("isTriggeringQuib: ") + (isTriggeringQuib() ? "True" : "False"), &Object());
  UpdateQuibSpeedModifier();
  SetSteamVfxCollisionTransform();
}

void HorizontalSteamVent::UpdateQuibSpeedModifier() {
  Quib* hero = quib();
  StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr;
  QuibMovementController* movement = hero != nullptr ? hero->quibMovementController() : nullptr;
  if (effects == nullptr || movement == nullptr) return;
  // Stays zero for the Bruiser or when nothing touches, and is still written so it replaces an
  // earlier push. At a walk speed of 6, form 1 gets 9 and form 2 gets 6.6.
  float push = 0.0f;
  if (isTriggeringQuib()) {
    const int form = hero->level();
    if (form == 1) push = movement->movementSpeed() * 1.5f;
    else if (form == 2) push = movement->movementSpeed() * 1.1f;
  }
  effects->SetAdditionalVelocity(ventType(), GetTransform().Right().XY() * push);
}

void HorizontalSteamVent::OnAllStoppedTriggeringQuib() {
  Quib* hero = quib();
  if (StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr)
    effects->SetAdditionalVelocity(ventType(), {});
}

void HorizontalSteamVent::HandleDisable() {
  BaseVent::HandleDisable();
  // If another vent of the kind still touches him, its next DoUpdate writes the push again.
  OnAllStoppedTriggeringQuib();
}

engine::Vec3 HorizontalSteamVent::SetSteamVfxCollisionTransform() {
  const engine::Vec3 from = GetTransform().Position();
  const engine::Vec3 axis = GetTransform().Right();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, axis, hit, engine::UNLIMITED_DISTANCE, static_cast<std::uint32_t>(columnBlockingLayers()))) {
    PlaceEffectAnchor(hit.point, hit.normal);
    return hit.point;
  }
  const engine::Vec2 d = direction();
  // With nothing hit, a vent at (10, 4) facing right puts the anchor at (1009, 4), with no normal
  // to turn it to.
  const engine::Vec3 far = from + engine::Vec3{d.x, d.y, 0.0f} * 999.0f;
  PlaceEffectAnchor(far, std::nullopt);
  return far;
}

}  // namespace game
