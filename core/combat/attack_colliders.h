#pragma once

#include <functional>
#include <vector>

#include "core/combat/damage_data.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace engine {
class Collider;
class Collision;
class FieldSink;
}  // namespace engine

namespace game {

class HitBox;
class IDoodad;
class IQuib;

/// Anything that deals hits: who they are credited to.
class IAttackCollider {
public:
  virtual ~IAttackCollider() = default;
  virtual IDoodad* attacker() = 0;
};

/// Base of the attack colliders that carry a damage record and may remember whom they hit: the hit box
/// they touch applies the friend-or-foe rules and calls back CanAttack and MarkSuccess.
class BaseAttackCollider : public engine::Component, public IAttackCollider {
public:
  using HitCallback = std::function<void(HitBox&)>;

  virtual bool isWeaponDetectorEnabled() = 0;
  /// Stores the damage record and the callback run after each successful hit.
  virtual void Init(const DamageData& damage, HitCallback callback);
  void Init(const DamageData& damage) { Init(damage, nullptr); }
  virtual void Attack() = 0;
  virtual void Disable(bool disable) = 0;
  virtual bool CanAttack(HitBox& box) = 0;
  virtual void MarkSuccess(HitBox& box) = 0;
  virtual void ResetDetector() = 0;

  /// The stored record with its attacker as of now: null once the attacker is destroyed (a volume or a
  /// shot can outlive whoever started it).
  DamageData damageData() const;
  bool isGoodGuy() const { return m_isGoodGuy; }
  IDoodad* attacker() override { return m_attacker.Get(); }

protected:
  DamageData m_damageData{nullptr};  // its attacker pointer is never read: m_attacker is
  engine::Ref<IDoodad> m_attacker;
  bool m_isGoodGuy = false;
  HitCallback m_callback;
};

/// The attack collider of a swing or a shot. A friendly one remembers the owners it has hit, so one swing
/// hurts each enemy once, however many of its hit boxes it touches; a hostile one remembers nobody (the
/// hero's invulnerability stops repeats). Reports contacts only after Init.
class AnimationHitDetector : public BaseAttackCollider {
public:
  void Fields(engine::FieldSink&) {}

  /// Stores the hit and callback, forgets earlier targets, switches the collider on, decides friendliness
  /// (the hero's, or a shot of the hero's) and moves to the matching attack layer.
  void Init(const DamageData& damage, HitCallback callback) override;
  using BaseAttackCollider::Init;
  void Attack() override;
  void Disable(bool disable) override;
  bool isWeaponDetectorEnabled() override;
  void ResetDetector() override { m_attackedCharacters.clear(); }
  bool CanAttack(HitBox& box) override;
  void MarkSuccess(HitBox& box) override;
  /// An earlier, direct form of the hit rules, from the time before the hit box applied them itself
  /// (HitBox::DetectedHitFrom); nothing calls it. It never runs the Init callback, and a hit on an
  /// ownerless box or on spikes raises no HitEvent.
  void HandleWeaponHit(HitBox& box);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  /// The box of each successful hit, before the callback.
  Delegate<HitBox*> HitEvent{"HitEvent"};

private:
  void ValidateLayer();
  void SendHit(engine::SceneObject& other);
  void ShowEnemyHitEffect(HitBox& box);

  bool m_isInitialized = false;
  std::vector<IDoodad*> m_attackedCharacters;  // identities only; never dereferenced
};

/// A plain attack volume (a hazard's spikes, a simple weapon): hits at every trigger contact report with
/// m_damageAmount, credited to the nearest level object above it. No memory of targets.
class AttackCollider final : public engine::Component, public IAttackCollider {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  IDoodad* attacker() override { return m_attacker; }
  bool friendly() const { return m_friendly; }
  int damageAmount() const { return m_damageAmount; }

  bool m_friendly = false;
  int m_damageAmount = 1;

private:
  IDoodad* m_attacker = nullptr;  // a component on this object or an ancestor
};

/// The "DetectedHitFrom" message: an attack collider touched this object. Hit boxes receive it.
class DetectedHitFromReceiver {
public:
  virtual ~DetectedHitFromReceiver() = default;
  virtual void DetectedHitFrom(AttackCollider& attack) = 0;
  virtual void DetectedHitFrom(BaseAttackCollider& attack) = 0;
};

}  // namespace game
