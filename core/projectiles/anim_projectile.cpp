/*
 * Drives a shot's child animation and, for LivingProjectile, its death by a hit. The launch gives
 * the hit box its owner and starts the default clip; while the component is enabled, the box's
 * GotHit event leads to OnGotHit, which disarms the shot and schedules its destruction.
 */
#include "core/projectiles/anim_projectile.h"

#include "core/combat/attack_colliders.h"
#include "core/combat/hit_box.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void AnimProjectile::Fields(engine::FieldSink& f) {
  Projectile::Fields(f);
  f.Add("m_childAnim", m_childAnim);
}

void AnimProjectile::PlayAnim(std::string_view clip) {
  if (OvAnim* anim = m_childAnim.Get()) anim->Play(clip);
}

void AnimProjectile::StopAnim() {
  if (OvAnim* anim = m_childAnim.Get()) anim->Stop();
}

float AnimProjectile::GetAnimLength(std::string_view clip) {
  OvAnim* anim = m_childAnim.Get();
  return anim != nullptr ? anim->GetLength(clip) : 0.0f;
}

void LivingProjectile::Fields(engine::FieldSink& f) {
  AnimProjectile::Fields(f);
  f.Add("m_hitBox", m_hitBox);
  f.Add("m_defaultClipName", m_defaultClipName);
  f.Add("m_dieClipName", m_dieClipName);
}

void LivingProjectile::OnInitialize() {
  // Needs m_shooter, which Projectile::Init stores before it calls OnInitialize.
  if (HitBox* box = m_hitBox.Get()) box->Init(m_shooter);
  PlayAnim(m_defaultClipName);
}

void LivingProjectile::OnEnable() {
  m_listenedBox = m_hitBox.Get();
  if (m_listenedBox != nullptr) m_listenedBox->GotHit.Add(*this, &LivingProjectile::OnGotHit);
}

void LivingProjectile::OnDisable() {
  // m_listenedBox is a raw pointer, so it is only compared here; the call goes through what
  // m_hitBox yields now.
  if (HitBox* box = m_hitBox.Get(); box != nullptr && box == m_listenedBox) {
    box->GotHit.Remove(*this, &LivingProjectile::OnGotHit);
  }
  m_listenedBox = nullptr;
}

void LivingProjectile::OnGotHit(IDoodad*, float) {
  if (AnimationHitDetector* volume = damageVolume()) volume->Disable(true);
  if (HitBox* box = m_hitBox.Get()) box->Disable(true);
  PlayAnim(m_dieClipName);
  // The delay is the die clip's length; without a child animation it is 0.
  engine::Destroy(Object(), GetAnimLength(m_dieClipName));
}

}  // namespace game
