/*
 * Opens a passage when its vines are hit and clears them away once the break clip is over. The
 * subclasses make the art from OnInit through MakeAnim. OnAttackedByQuib turns off the colliders
 * and sets m_totalTime, and DoUpdate counts up to it before calling DestroySelf. A negative
 * m_totalTime means the vines are not breaking.
 */
#include "objects/breakables/vines.h"

#include "core/combat/hit_box.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "objects/breakables/breakable_art.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void Vines::Fields(engine::FieldSink& f) {
  AttackableDoodad::Fields(f);
  f.Add("m_animParent", m_animParent);
  f.Add("m_blockerCollider", m_blockerCollider);
  f.Add("m_breakSfx", m_breakSfx);
}

void Vines::MakeAnim(const engine::AssetRef<engine::TemplateAsset>& animTemplate) {
  m_vinesAnim = engine::Ref<OvAnim>(MakeBreakableArt(animTemplate, m_animParent.Get(), Object()));
  if (OvAnim* anim = m_vinesAnim.Get()) anim->Play(_idleClipName);
}

void Vines::OnAttackedByQuib() {
  // The hit box is off by now, so no strike reaches them again; a hit handed to it directly restarts
  // nothing either.
  if (isBreaking()) return;
  if (HitBox* box = hitBox()) {
    box->Disable(true);
    box->SetEnabled(false);
  }
  if (engine::Collider* blocker = m_blockerCollider.Get()) blocker->SetEnabled(false);
  OvAnim* anim = m_vinesAnim.Get();
  if (anim != nullptr) anim->Play(_dieClipName);
  m_elapsedTime = 0.0f;
  // Zero without art, which still marks the vines as breaking; the first update with time on the
  // clock then removes them.
  m_totalTime = anim != nullptr ? anim->GetLength(_dieClipName) : 0.0f;
  if (m_breakSfx) AudioManager::PlayOneShot(m_breakSfx);
}

void Vines::DoUpdate() {
  if (m_totalTime < 0.0f) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime > m_totalTime) {
    // Reset before the removal, so a further update cannot destroy the vines twice.
    m_totalTime = -1.0f;
    DestroySelf();
  }
}

void HorizontalVines::Fields(engine::FieldSink& f) {
  f.Add("m_horizontalVinesAnimTemplate", m_horizontalVinesAnimTemplate);
  Vines::Fields(f);
}

void HorizontalVines::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Vines::OnInit(parameters);
  MakeAnim(m_horizontalVinesAnimTemplate);
}

void VerticalVines::Fields(engine::FieldSink& f) {
  f.Add("m_verticalVinesAnimTemplate", m_verticalVinesAnimTemplate);
  Vines::Fields(f);
}

void VerticalVines::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Vines::OnInit(parameters);
  // A repeated initialisation keeps the art it finds. If making it failed, the reference is still
  // empty and the next one tries again.
  if (m_vinesAnim.Get() == nullptr) MakeAnim(m_verticalVinesAnimTemplate);
}

void VerticalVines::OnWobbleClipCompleted() {
  OvAnim* anim = m_vinesAnim.Get();
  if (anim == nullptr) return;
  // Unsubscribed before the next clip starts: a handler left in place would run again when a later
  // clip completes and put "idle" over it.
  anim->RemoveClipCompleted(AnimCallback::Of(*this, &VerticalVines::OnWobbleClipCompleted));
  anim->Play(_idleClipName);
}

}  // namespace game
