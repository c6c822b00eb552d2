#include "hero/quib_vfx.h"

#include "core/base/i_gameplay_manager.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/render/animator.h"
#include "framework/events/pause_event.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void QuibVfx::Fields(engine::FieldSink& f) {
  CharacterVFX::Fields(f);
  f.Add("m_devoBlastEffectTemplate", m_devoBlastEffectTemplate);
  f.Add("m_bruiserLandTemplate", m_bruiserLandTemplate);
  f.Add("m_groundSlamSpakTemplate", m_groundSlamSpakTemplate);
  f.Add("m_devoChargeEffect", m_devoChargeEffect);
  f.Add("m_spongeActiveTemplate", m_spongeActiveTemplate);
  f.Add("m_spongeWarningTemplate", m_spongeWarningTemplate);
  f.Add("m_superSpongeActiveTemplate", m_superSpongeActiveTemplate);
  f.Add("m_superSpongeWarningTemplate", m_superSpongeWarningTemplate);
  f.Add("m_recenterOffset", m_recenterOffset);
}

void QuibVfx::Awake() {
  m_devoBlastEffect = engine::Ref<OvAnim>(InstantiateAnim(m_devoBlastEffectTemplate.Get()));
  m_bruiserLandEffect = engine::Ref<OvAnim>(InstantiateAnim(m_bruiserLandTemplate.Get()));
  m_groundSpakEffect = engine::Ref<OvAnim>(InstantiateAnim(m_groundSlamSpakTemplate.Get()));
  engine::SceneObject* anchor = m_recenterOffset.Get();
  engine::Transform* at = anchor != nullptr ? &anchor->GetTransform() : &GetTransform();
  m_spongeActiveAnim = engine::Ref<OvAnim>(InstantiateAnim(m_spongeActiveTemplate.Get(), at));
  m_spongeWarnAnim = engine::Ref<OvAnim>(InstantiateAnim(m_spongeWarningTemplate.Get(), at));
  m_superSpongeActiveAnim = engine::Ref<OvAnim>(InstantiateAnim(m_superSpongeActiveTemplate.Get(), at));
  m_superSpongeWarnAnim = engine::Ref<OvAnim>(InstantiateAnim(m_superSpongeWarningTemplate.Get(), at));
  m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void QuibVfx::DevoBlast() {
  if (OvAnim* a = m_devoBlastEffect.Get()) a->Play();
}

void QuibVfx::BruiserLandPoof() {
  if (OvAnim* a = m_bruiserLandEffect.Get()) a->Play();
}

void QuibVfx::GroundSlamSpak() {
  if (OvAnim* a = m_groundSpakEffect.Get()) a->Play();
}

void QuibVfx::PlayDevoChargeEffect() {
  if (OvAnim* a = m_devoChargeEffect.Get()) a->Play();
}

void QuibVfx::StopDevoChargeEffect() {
  if (OvAnim* a = m_devoChargeEffect.Get()) a->Stop();
}

void QuibVfx::WallSliding(bool quibIsSliding, bool quibIsFacingRight) {
  engine::Animator* a = m_animator.Get();
  if (a == nullptr) return;
  a->SetBool("isWallSliding", quibIsSliding);
  if (quibIsSliding) a->SetBool("isFacingRight", quibIsFacingRight);
}

void QuibVfx::PlayOne(OvAnim* play, OvAnim* stop) {
  if (play != nullptr) play->Play();
  if (stop != nullptr) stop->Stop();
}

OvAnim* QuibVfx::spongeGlow(bool warn, bool superStyle) const {
  if (warn) return superStyle ? m_superSpongeWarnAnim.Get() : m_spongeWarnAnim.Get();
  return superStyle ? m_superSpongeActiveAnim.Get() : m_spongeActiveAnim.Get();
}

void QuibVfx::SpongeActive(bool active, bool superStyle) {
  if (active) PlayOne(spongeGlow(false, superStyle), spongeGlow(false, !superStyle));
  else PlayOne(nullptr, spongeGlow(false, true)), PlayOne(nullptr, spongeGlow(false, false));
  ApplyCurrentPause();
}

void QuibVfx::SpongeWarn(bool warn, bool superStyle) {
  if (warn) PlayOne(spongeGlow(true, superStyle), spongeGlow(true, !superStyle));
  else PlayOne(nullptr, spongeGlow(true, true)), PlayOne(nullptr, spongeGlow(true, false));
  ApplyCurrentPause();
}

void QuibVfx::ApplyCurrentPause() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  if (const IGameplayManager* m = manager.Get()) HandlePauseEvent(m->pauseData());
}

void QuibVfx::Recenter(engine::Vec2 worldPosition) {
  engine::SceneObject* anchor = m_recenterOffset.Get();
  if (anchor == nullptr) return;
  engine::Transform& t = anchor->GetTransform();
  const float depth = t.LocalPosition().z;
  t.SetPosition({worldPosition.x, worldPosition.y, 0.0f});
  engine::Vec3 local = t.LocalPosition();
  local.z = depth;
  t.SetLocalPosition(local);
}

void QuibVfx::HandlePauseEvent(const PauseEvent& e) {
  CharacterVFX::HandlePauseEvent(e);
  for (OvAnim* glow : {m_spongeActiveAnim.Get(), m_spongeWarnAnim.Get(), m_superSpongeActiveAnim.Get(),
                       m_superSpongeWarnAnim.Get()})
    if (glow != nullptr && glow->isPlaying()) glow->Pause(e.paused());
}

}  // namespace game
