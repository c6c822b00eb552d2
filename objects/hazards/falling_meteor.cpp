/*
 * Runs one meteor through wait, fall and explosion, in a form that can be used again from the
 * pool. Awake gathers the references that last for the object's life, and OnInit resets everything
 * a former fall changed. DoUpdate then moves the rock and its shadow on game time until a terrain
 * contact starts two routines, one that follows the explosion's animation and one that times the
 * blast. The ends of a meteor's life in this code go through Die, and Deactivate stops whatever is
 * still running.
 */
#include "objects/hazards/falling_meteor.h"

#include <algorithm>
#include <string>

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "core/combat/damage_data.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_universe.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/utils/interpolate.h"
#include "world/rooms/pixel_room.h"
#include "objects/hazards/hazard_view.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void FallingMeteor::Fields(engine::FieldSink& f) {
  f.Add("m_speed", m_speed);
  f.Add("terrainLayerMask", terrainLayerMask);
  f.Add("targetLayerMask", targetLayerMask);
  f.Add("art", art);
  f.Add("explosionAnimation", explosionAnimation);
  f.Add("m_meteorSfx", m_meteorSfx);
  f.Add("meteorRadius", meteorRadius);
  f.Add("explosionRadius", explosionRadius);
  f.Add("explosionTime", explosionTime);
  f.Add("shadow", shadow);
  f.Add("shadowMaxWidth", shadowMaxWidth);
  f.Add("delay", delay);
}

// Gathers once what does not change between uses. The explosion is instantiated here and not at
// impact, so a reused meteor plays the same instance again.
void FallingMeteor::Awake() {
  Doodad::Awake();
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) m_cachedCapsuleCollider = engine::Ref<engine::CapsuleCollider>(*capsule);
  m_shadowRenderers.clear();
  if (engine::SceneObject* s = shadow.Get()) {
    for (engine::Renderer* r : s->GetComponentsInChildren<engine::Renderer>(true)) m_shadowRenderers.emplace_back(*r);
  }
  if (explosionAnimation.Get() != nullptr) {
    if (auto* instance = dynamic_cast<OvAnim*>(InstantiateAnim(explosionAnimation.Get(), &GetTransform())))
      m_explosionAnimationInstance = engine::Ref<OvAnim>(*instance);
  }
  // Until destroyed, not just while enabled: a pooled meteor hears nothing anyway, being inactive.
  EventBus::instance().AddListener<RoomChangeEvent>(*this, &FallingMeteor::HandleRoomChange);
  m_listening = true;
}

void FallingMeteor::OnDestroy() {
  // The flag keeps the removal paired with the registration in Awake: a meteor whose Awake never
  // ran has nothing to remove.
  if (m_listening) EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &FallingMeteor::HandleRoomChange);
  m_listening = false;
  Doodad::OnDestroy();
}

// Undoes what the last explosion left behind: the capsule widened to explosionRadius and then
// switched off, the art and shadow hidden, and m_isExploding set, which would keep the rock from
// falling.
void FallingMeteor::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  m_elapsedTime = 0.0f;
  m_isExploding = false;
  if (engine::CapsuleCollider* capsule = m_cachedCapsuleCollider.Get()) {
    capsule->SetEnabled(true);
    capsule->SetIsTrigger(true);
    capsule->SetRadius(meteorRadius);
    // DoUpdate moves the rock by its transform, so the body is kinematic and physics forces do not
    // add to that motion.
    if (engine::Rigidbody* body = capsule->AttachedRigidbody()) body->SetIsKinematic(true);
  }
  if (engine::SceneObject* s = shadow.Get()) {
    engine::Vec3 scale = s->GetTransform().LocalScale();
    scale.x = SHADOW_START_WIDTH;
    s->GetTransform().SetLocalScale(scale);
  }
  // A meteor spawned with no room active (a level scene opened alone) has no floor to fall out of.
  m_destroyBelowThisHeight = -std::numeric_limits<float>::infinity();
  m_room = {};
  if (IUniverse* universe = IUniverse::instance()) {
    if (IPixelRoom* room = universe->activeRoom()) {
      // With a room whose bottom lies at y = -20, the meteor is given up once it is below -30.
      m_destroyBelowThisHeight = room->bounds().Min().y - BELOW_ROOM;
      m_room = room->eventRoom();
    }
  }
  if (engine::SceneObject* a = art.Get()) a->SetActive(true);
  if (engine::SceneObject* s = shadow.Get()) s->SetActive(true);
}

void FallingMeteor::DoUpdate() {
  // Checked before the move, with an early return, so a meteor that has just died is neither moved
  // nor given a new shadow position.
  if (GetTransform().Position().y < m_destroyBelowThisHeight) {
    Die();
    return;
  }
  const float dt = GameTime::deltaTime();
  m_elapsedTime += dt;
  // The frame that reaches the delay already moves the rock by its whole step: at speed 8 and a
  // delta of 0.02 that is 0.16 units. Once exploding, the rock stays where it hit.
  if (m_elapsedTime >= delay && !m_isExploding) {
    GetTransform().SetPosition(GetTransform().Position() + engine::Vec3{0.0f, -m_speed * dt, 0.0f});
  }
  UpdateShadow(m_elapsedTime);
}

// Casts three rays down from the height of the capsule's centre, at its left edge, centre and
// right edge, so that a ledge under just one side of the rock still catches the shadow. If no ray
// finds terrain, the shadow's renderers go off and its transform stays where it was.
void FallingMeteor::UpdateShadow(float t) {
  const engine::CapsuleCollider* capsule = m_cachedCapsuleCollider.Get();
  engine::SceneObject* s = shadow.Get();
  if (capsule == nullptr || s == nullptr) return;
  const engine::Bounds bounds = capsule->GetBounds();
  const float y = bounds.center.y;
  bool found = false;
  float ground = 0.0f;
  for (float x : {bounds.Min().x, bounds.center.x, bounds.Max().x}) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, y, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, engine::UNLIMITED_DISTANCE, terrainLayerMask.value))
      continue;
    // The highest ground wins, being what the rock meets first: hits at 2, 3.5 and 3 put the
    // shadow at 3.5. The first hit is taken as it is, because the starting 0 could lie above
    // ground with a negative height.
    ground = found ? std::max(ground, hit.point.y) : hit.point.y;
    found = true;
  }
  if (found) {
    engine::Vec3 scale = s->GetTransform().LocalScale();
    // Only the x scale changes, so the shadow widens while its other two scales stay as they were
    // set.
    scale.x = Interpolate::Linear(SHADOW_START_WIDTH, shadowMaxWidth, t, SHADOW_GROW_SECONDS);
    s->GetTransform().SetLocalScale(scale);
    s->GetTransform().SetPosition({bounds.center.x, ground, s->GetTransform().Position().z});
  }
  EnableShadowRenderers(found);
}

void FallingMeteor::EnableShadowRenderers(bool on) {
  for (const engine::Ref<engine::Renderer>& r : m_shadowRenderers)
    if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(on);
}

// The two masks are tested apart from each other: hitting a target does not end the fall, and a
// layer found in both masks takes damage and also sets off the explosion.
void FallingMeteor::OnTriggerEnter(engine::Collider& other) {
  const int layer = other.Object().Layer();
  if (targetLayerMask.Contains(layer)) {
    if (HitBox* box = other.GetComponent<HitBox>()) box->TakeDamage(DamageData(this, DamageData::Method::Normal, 1.0f));
  }
  if (terrainLayerMask.Contains(layer)) OnHitTerrain();
}

// The sound comes first because PlaySound measures the capsule and the shadow, which
// ExplosionSequence widens and hides. The two routines run side by side, so the blast can stop
// hurting while the animation still plays.
void FallingMeteor::OnHitTerrain() {
  PlaySound();
  StartRoutine(ExplosionSequence(), "ExplosionSequence");
  StartRoutine(DisableColliderAfterDelay(explosionTime), "DisableColliderAfterDelay");
}

void FallingMeteor::PlaySound() {
  if (!m_meteorSfx) {
    engine::Log::Info(std::to_string(engine::Time::frameCount()) +
                          " Not playing sfx because meteor does not have an AudioClip assigned.",
                      &Object());
    return;
  }
  // Brings the shadow to the rock's present position before its height is read below.
  UpdateShadow(m_elapsedTime);
  const engine::CapsuleCollider* capsule = m_cachedCapsuleCollider.Get();
  if (capsule == nullptr) return;
  engine::Bounds heard = capsule->GetBounds();
  // Stretches the box from the rock to its shadow. With a view from y 0 to 10, a rock at 12 to 14
  // and a shadow at 1, the box spans 1 to 14 and the sound plays.
  if (const engine::SceneObject* s = shadow.Get()) heard.Encapsulate(engine::Vec3{heard.center.x, s->GetTransform().Position().y, heard.center.z});
  if (HazardBoxOnScreen(heard)) AudioManager::PlayOneShot(m_meteorSfx);
}

engine::Routine FallingMeteor::ExplosionSequence() {
  m_isExploding = true;
  if (engine::CapsuleCollider* capsule = m_cachedCapsuleCollider.Get()) capsule->SetRadius(explosionRadius);
  if (engine::SceneObject* a = art.Get()) a->SetActive(false);
  if (engine::SceneObject* s = shadow.Get()) s->SetActive(false);
  OvAnim* explosion = m_explosionAnimationInstance.Get();
  if (explosion != nullptr) explosion->Play();
  while (true) {
    co_await engine::NextFrame();
    // The reference is read again after each wait, since the animation may have been destroyed
    // meanwhile. Without an animation the loop ends after a single frame.
    explosion = m_explosionAnimationInstance.Get();
    if (explosion == nullptr || !explosion->isPlaying()) break;
  }
  Die();
}

// Adds up game delta time frame by frame, so the blast ends on the first frame that reaches the
// limit: 0.1 seconds with frames of 0.04 ends on the third, at 0.12. A limit of zero switches the
// collider off without waiting.
engine::Routine FallingMeteor::DisableColliderAfterDelay(float seconds) {
  float counted = 0.0f;
  while (counted < seconds) {
    co_await engine::NextFrame();
    counted += GameTime::deltaTime();
  }
  if (engine::CapsuleCollider* capsule = m_cachedCapsuleCollider.Get()) capsule->SetEnabled(false);
}

void FallingMeteor::Die() {
  // An object whose destruction has been requested can still be called, and must not be returned
  // or destroyed a second time.
  if (Object().IsDestroyRequested()) return;
  if (canBeReturnedToPool()) TemplatePool::Return(this);
  else engine::Destroy(Object());
}

void FallingMeteor::HandleRoomChange(const RoomChangeEvent& e) {
  // A meteor resting in the pool must not be returned again by a room change.
  if (!Object().IsActiveInHierarchy() || inPool()) return;
  // The null check matters: a meteor without a room would otherwise match an event that carries no
  // room either and stay alive. As it is, any room change ends it.
  if (m_room.Get() != nullptr && e.room() == m_room) return;
  Die();
}

// Stopping the routines keeps an old countdown from switching off the collider, or an old
// explosion from calling Die, after the meteor has been taken into use again.
void FallingMeteor::Deactivate() {
  if (OvAnim* explosion = m_explosionAnimationInstance.Get()) explosion->Stop();
  StopAllRoutines();
  Doodad::Deactivate();
}

}  // namespace game
