/*
 * Fires four pooled projectiles at once when the state is entered. The base class runs the whole
 * sequence: the visibility test, the checks in Validated, then one shot for each vector from the
 * subclass's Directions. The cross attack also replaces the error texts, while the X attack keeps
 * the base ones built with Where.
 */
#include "enemies/actions/shooting/projectile_burst_actions.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/base/pool/template_pool.h"
#include "core/projectiles/projectile.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

void ProjectileBurstAction::Fields(engine::FieldSink& f) {
  f.Add("m_projectileTemplate", m_projectileTemplate);
  f.Add("m_projectileSpeed", m_projectileSpeed);
  f.Add("m_fireOffScreen", m_fireOffScreen);
}

void ProjectileBurstAction::OnEnter() {
  // Called before the tests, so each early return below still leaves the action finished.
  Finish();
  // An unset m_fireOffScreen counts as false, and the enemy must then be visible to fire.
  const bool fireAnyway = !m_fireOffScreen.IsNone() && m_fireOffScreen.Get();
  if (!fireAnyway && !isVisible()) return;
  Npc* npc = nullptr;
  Projectile* templ = Validated(npc);
  if (templ == nullptr) return;
  engine::Transform& root = npc->GetTransform();
  for (const engine::Vec2 along : Directions()) {
    auto* shot = dynamic_cast<Projectile*>(TemplatePool::Get(templ));
    // A failed take skips this direction only; the others still fire.
    if (shot == nullptr) continue;
    engine::Transform& t = shot->GetTransform();
    t.SetPositionAndRotation(root.Position(), root.Rotation());
    // The shot becomes a sibling of the enemy, not its child, so it does not follow the enemy's
    // movement.
    t.SetParent(root.Parent(), true);
    // Both direction tables hold unit vectors, so the speed is the vector's full length: speed 5
    // along (-1, 0) gives (-5, 0).
    shot->Init(npc, along * m_projectileSpeed.Get());
  }
}

// Stops at the first failed check, so one entry logs at most one of these errors. npc is written
// before the checks and may be null on failure; use it only when the result is not null.
Projectile* ProjectileBurstAction::Validated(Npc*& npc) {
  npc = parent();
  if (npc == nullptr || npc->Object().Name().empty()) {
    engine::Log::Error(NoParentText());
    return nullptr;
  }
  const std::string& name = npc->Object().Name();
  engine::SceneObject* root = m_projectileTemplate.IsNone() ? nullptr : TemplateRootOf(m_projectileTemplate.Get());
  if (root == nullptr) {
    engine::Log::Error(NoTemplateText(name));
    return nullptr;
  }
  if (m_projectileSpeed.IsNone()) {
    engine::Log::Error(NoSpeedText(name));
    return nullptr;
  }
  Projectile* templ = root->GetComponent<Projectile>();
  if (templ == nullptr) engine::Log::Error(NoProjectileText(name));
  return templ;
}

std::string ProjectileBurstAction::NoParentText() { return Where("parent") + ": no enemy with a name above the machine"; }
std::string ProjectileBurstAction::NoTemplateText(const std::string& name) {
  return Where("m_projectileTemplate") + ": no projectile template set for " + name;
}
std::string ProjectileBurstAction::NoSpeedText(const std::string& name) {
  return Where("m_projectileSpeed") + ": no projectile speed set for " + name;
}
std::string ProjectileBurstAction::NoProjectileText(const std::string& name) {
  return Where("m_projectileTemplate") + ": the projectile template of " + name + " has no Projectile";
}

const std::array<engine::Vec2, 4>& ProjectileCrossAttackAction::Directions() const {
  // Built once and shared by all instances, which keeps the returned reference valid after the
  // call.
  static const std::array<engine::Vec2, 4> directions{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
  return directions;
}

std::string ProjectileCrossAttackAction::NoParentText() {
  return RealTimeText() + " ProjectileCrossAttackAction does not have a parent NPC set up properly.";
}
std::string ProjectileCrossAttackAction::NoTemplateText(const std::string& name) {
  return RealTimeText() + " Projectile is not set properly in " + name +
         "'s MovementController FSM. See the ProjectileCrossAttackAction.";
}
std::string ProjectileCrossAttackAction::NoSpeedText(const std::string& name) {
  return RealTimeText() + " ProjectileCrossAttackAction in " + name +
         "'s MovementController FSM does not have a projectile speed set properly.";
}
std::string ProjectileCrossAttackAction::NoProjectileText(const std::string& name) {
  return RealTimeText() + " The projectile template in " + name +
         "'s MovementController FSM has no Projectile component. See the ProjectileCrossAttackAction.";
}

const std::array<engine::Vec2, 4>& ProjectileXAttackAction::Directions() const {
  // 0.70710677 is one over the square root of two, so each diagonal has length 1 (0.5 + 0.5 under
  // the root) and flies no faster than a cross shot of the same speed.
  static const std::array<engine::Vec2, 4> directions{
      {{0.70710677f, 0.70710677f}, {0.70710677f, -0.70710677f}, {-0.70710677f, 0.70710677f}, {-0.70710677f, -0.70710677f}}};
  return directions;
}

}  // namespace game
