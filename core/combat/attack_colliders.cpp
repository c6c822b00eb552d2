/*
 * Detects contacts of attack volumes and reports them to the hit receivers on the touched object.
 * AnimationHitDetector must be given a damage record through Init before it reports; the receiver
 * can then ask CanAttack and confirm with MarkSuccess, which records the target, shows the effect
 * and notifies listeners. AttackCollider needs no Init and takes its damage and side from its own
 * fields. Both kinds choose their physics layer by whether they are friendly.
 */
#include "core/combat/attack_colliders.h"

#include "core/base/layers/quib_layers.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/combat/hit_box.h"
#include "core/combat/i_shot.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/clip_animation.h"

namespace game {
namespace {

bool IsHero(IDoodad* doodad) { return doodad != nullptr && dynamic_cast<IQuib*>(doodad) != nullptr; }

void SetColliderEnabled(engine::Component& c, bool on) {
  if (engine::Collider* collider = c.GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

// The concrete type of the attack selects the DetectedHitFrom overload: a detector goes to the
// BaseAttackCollider one, a plain volume to the AttackCollider one.
template <class Attack>
void Send(engine::SceneObject& other, Attack& attack) {
  engine::SendToComponents<DetectedHitFromReceiver>(other,
                                                    [&attack](DetectedHitFromReceiver& r) { r.DetectedHitFrom(attack); });
}

}  // namespace

void BaseAttackCollider::Init(const DamageData& damage, HitCallback callback) {
  m_damageData = damage;
  // The attacker is also kept as a Ref because the raw pointer in the record would dangle once the
  // attacker is destroyed.
  m_attacker = damage.attacker;
  m_callback = std::move(callback);
}

DamageData BaseAttackCollider::damageData() const {
  DamageData live = m_damageData;
  live.attacker = m_attacker.Get();
  return live;
}

// Can be called again for a new attack, since it forgets old targets and works out the side anew.
// The side must be known before ValidateLayer, which picks the layer from it.
void AnimationHitDetector::Init(const DamageData& damage, HitCallback callback) {
  BaseAttackCollider::Init(damage, std::move(callback));
  m_attackedCharacters.clear();
  SetColliderEnabled(*this, true);
  IDoodad* attacker = damage.attacker;
  auto* shot = dynamic_cast<IShot*>(attacker);
  // A shot is an attacker of its own, so its shooter is checked as well: a shot fired by the hero
  // is friendly, one fired by an enemy is hostile.
  m_isGoodGuy = IsHero(attacker) || (shot != nullptr && IsHero(shot->shooter()));
  ValidateLayer();
  m_isInitialized = true;
}

// A hostile detector is moved to its layer silently, while a friendly one on another layer logs a
// warning before it is moved. The log shows the layer's number when no engine is running to supply
// its name.
void AnimationHitDetector::ValidateLayer() {
  engine::SceneObject& o = Object();
  if (!m_isGoodGuy) {
    if (o.Layer() != QuibLayers::_enemyAttackColliders) o.SetLayer(QuibLayers::_enemyAttackColliders);
    return;
  }
  if (o.Layer() == QuibLayers::_friendlyAttackColliders) return;
  std::string layerName = std::to_string(o.Layer());
  if (engine::Engine* engine = engine::Engine::CurrentOrNull()) {
    layerName = engine->Service<engine::ProjectSettings>().LayerName(o.Layer());
  }
  engine::Log::Warning(RealTimeText() + " Layer on WeaponHitDetector " + Name() +
                           " should be set to FriendlyAttackColliders. Instead it is " + layerName,
                       &o);
  o.SetLayer(QuibLayers::_friendlyAttackColliders);
}

// Starts a new swing: earlier targets can be hit again, and stopping the clip before playing it
// makes the animation start over. The damage record and callback from Init stay in force.
void AnimationHitDetector::Attack() {
  ResetDetector();
  SetColliderEnabled(*this, true);
  if (engine::ClipAnimation* clips = GetComponent<engine::ClipAnimation>()) {
    clips->Stop();
    clips->Play(engine::PlayMode::StopAll);
  }
}

// Passing false only turns the collider back on; it neither restarts the clip nor forgets earlier
// targets, which is what Attack is for.
void AnimationHitDetector::Disable(bool disable) {
  if (disable) {
    if (engine::ClipAnimation* clips = GetComponent<engine::ClipAnimation>()) clips->Stop();
  }
  SetColliderEnabled(*this, !disable);
}

bool AnimationHitDetector::isWeaponDetectorEnabled() {
  const engine::Collider* collider = GetComponent<engine::Collider>();
  return collider != nullptr && collider->IsEnabled();
}

// Compares owners rather than boxes: after a hit on an enemy's arm box, its body box is refused
// too, until ResetDetector, Attack or Init clears the list.
bool AnimationHitDetector::CanAttack(HitBox& box) {
  for (IDoodad* hit : m_attackedCharacters) {
    if (hit == box.owner()) return false;
  }
  return true;
}

// The owner is recorded before the event and callback run, so a CanAttack call made from either
// already sees this target as hit. A hostile detector records nothing and CanAttack keeps
// returning true for it.
void AnimationHitDetector::MarkSuccess(HitBox& box) {
  if (m_isGoodGuy) m_attackedCharacters.push_back(box.owner());
  ShowEnemyHitEffect(box);
  HitEvent.Invoke(&box);
  if (m_callback) m_callback(box);
}

void AnimationHitDetector::HandleWeaponHit(HitBox& box) {
  if (!m_isGoodGuy) {
    // Hostile attacks hurt only the hero.
    if (!box.isGoodGuy()) return;
    box.TakeDamage(damageData());
    ShowEnemyHitEffect(box);
    HitEvent.Invoke(&box);
    return;
  }
  if (box.isGoodGuy()) {
    engine::Log::Warning("How did " + Name() + " attack " + box.Name() + "?", &Object());
    return;
  }
  IDoodad* owner = box.owner();
  if (owner == nullptr) {
    box.TakeDamage(damageData());
    return;
  }
  IQuib* quib = IQuib::instance();
  if (box.isSpikey && quib != nullptr && !quib->HasAbility("weapon") &&
      m_damageData.method != DamageData::Method::Projectile) {
    // Bare hands on spikes: the hero is hurt instead of the enemy.
    quib->TakeDamage(box.GetTransform().Position(), 1);
    return;
  }
  if (CanAttack(box)) {
    box.TakeDamage(damageData());
    ShowEnemyHitEffect(box);
    HitEvent.Invoke(&box);
    m_attackedCharacters.push_back(owner);
    return;
  }
  engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) + " " + Name() + " hit Hitbox " + box.Name() +
                           " but doesn't know what do do.",
                       &Object());
}

// The effect belongs to the hero but is shown on the target, as a child of its owner at local
// zero. The hero as target gets none, and neither does any target while the hero's level is below
// 1.
void AnimationHitDetector::ShowEnemyHitEffect(HitBox& box) {
  IDoodad* owner = box.owner();
  const IQuib* quib = IQuib::instance();
  if (owner == nullptr || IsHero(owner) || quib == nullptr || quib->level() < 1) return;
  engine::SceneObject* effect = quib->enemyHitEffectTemplate();
  if (effect == nullptr) return;
  if (engine::SceneObject* copy = engine::Instantiate(effect, &owner->sceneObject())) {
    copy->GetTransform().SetLocalPosition({0, 0, 0});
  }
}

// Contacts before Init are dropped, because there is no damage record or known side yet.
void AnimationHitDetector::SendHit(engine::SceneObject& other) {
  if (m_isInitialized) Send(other, *this);
}

// Enter and stay are both reported, so one target may be reported many times during a single
// contact. The list of hit owners is what lets a receiver limit a friendly swing to one hit.
void AnimationHitDetector::OnTriggerEnter(engine::Collider& other) { SendHit(other.Object()); }
void AnimationHitDetector::OnTriggerStay(engine::Collider& other) { SendHit(other.Object()); }
void AnimationHitDetector::OnCollisionEnter(const engine::Collision& c) {
  // A collision may come without an object, in which case there is nobody to notify.
  if (engine::SceneObject* other = c.Object()) SendHit(*other);
}
void AnimationHitDetector::OnCollisionStay(const engine::Collision& c) {
  if (engine::SceneObject* other = c.Object()) SendHit(*other);
}

void AttackCollider::Fields(engine::FieldSink& f) {
  f.Add("m_friendly", m_friendly);
  f.Add("m_damageAmount", m_damageAmount);
}

// The attacker is looked up once, so moving the volume under another parent later does not change
// who is credited. Only the world z is set to 0; x and y stay as placed.
void AttackCollider::Start() {
  m_attacker = Object().GetComponentInParent<Doodad>();
  Object().SetLayer(m_friendly ? QuibLayers::_friendlyAttackColliders : QuibLayers::_enemyAttackColliders);
  engine::Vec3 p = GetTransform().Position();
  p.z = 0;
  GetTransform().SetPosition(p);
}

// There is no initialization check here, unlike in SendHit: damage and side come from fields that
// have defaults.
void AttackCollider::OnTriggerEnter(engine::Collider& other) { Send(other.Object(), *this); }
void AttackCollider::OnTriggerStay(engine::Collider& other) { Send(other.Object(), *this); }

}  // namespace game
