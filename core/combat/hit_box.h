#pragma once

#include "core/combat/attack_colliders.h"
#include "core/combat/damage_data.h"
#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

class IDoodad;

/// The collider component that receives hits for an owner (the hero, an enemy, a level object, a living
/// projectile), filters them and raises GotHit, which the owner turns into health loss. It takes hits
/// only while its collider is enabled.
class HitBox : public engine::Component, public DetectedHitFromReceiver {
public:
  void Fields(engine::FieldSink& f);

  /// Sets the owner, enables the collider, moves the box to its owner's hit-box layer, marks itself
  /// initialised, takes `isSpikey` from an enemy owner (its own flag) or another character's stat record,
  /// and puts its rigid body to sleep.
  void Init(IDoodad* owner);
  /// Disables the collider when `disable`, enables it otherwise.
  void Disable(bool disable);
  /// Filters the hit (DevoBlast-only boxes, use before Init, ignored projectiles, self-hits), then raises
  /// GotHit.
  virtual void TakeDamage(const DamageData& damage);
  /// A plain attack collider touched the box: a Normal hit when its side differs from the box's.
  void DetectedHitFrom(AttackCollider& attack) override;
  /// A detector touched the box: the friend-or-foe rules, then the detector's MarkSuccess.
  void DetectedHitFrom(BaseAttackCollider& attack) override;
  void DispatchGotHit(IDoodad* attacker, float damage) { GotHit.Invoke(attacker, damage); }

  IDoodad* owner() const { return m_owner; }
  /// The owner is the hero.
  bool isGoodGuy() const;
  bool isEnabled() const;
  bool initialized() const { return m_initialized; }

  /// (attacker, damage) of each hit that passed the filter, in subscription order.
  Delegate<IDoodad*, float> GotHit{"GotHit"};

  bool isSpikey = false;
  bool takeDamageFromDevoBlast = true;
  bool onlyTakeDamageFromDevoBlast = false;
  bool m_ignoreProjectiles = false;

private:
  void ValidateLayer();

  // The owner is a component on this object or an ancestor (the character it belongs to), so it lives
  // as long as the box; it is compared by identity and never dereferenced after the owner's death.
  IDoodad* m_owner = nullptr;
  bool m_initialized = false;
};

}  // namespace game
