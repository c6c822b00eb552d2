/*
 * Keeps a second animation in step with the enemy's life by extending the base death and reset
 * calls. Awake creates and plays it; if none can be made, the reference stays empty and the later
 * methods do just the base work.
 */
#include "enemies/core/roller_bug_npc.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void RollerBugNpc::Fields(engine::FieldSink& f) {
  Npc::Fields(f);
  f.Add("m_extraAnimTemplate", m_extraAnimTemplate);
  f.Add("m_extraAnimParent", m_extraAnimParent);
  f.Add("m_deathClipName", m_deathClipName);
}

void RollerBugNpc::Awake() {
  engine::SceneObject* parent = m_extraAnimParent.Get();
  Anim* extra = InstantiateAnim(m_extraAnimTemplate.Get(), parent != nullptr ? &parent->GetTransform() : nullptr);
  if (extra == nullptr) return;
  m_extraAnim = engine::Ref<Anim>(extra);
  extra->Play();
}

void RollerBugNpc::StartDeath(bool giveQuibIncentives) {
  // Read before the base call, which may change it, so a repeated StartDeath does not restart the
  // death clip.
  const bool wasDying = isDying();
  Npc::StartDeath(giveQuibIncentives);
  if (Anim* extra = m_extraAnim.Get(); extra != nullptr && !wasDying) extra->Play(m_deathClipName);
}

void RollerBugNpc::DeathComplete() {
  Npc::DeathComplete();
  if (Anim* extra = m_extraAnim.Get()) extra->SetIsHidden(true);
}

void RollerBugNpc::ResetNpc() {
  Npc::ResetNpc();
  if (Anim* extra = m_extraAnim.Get()) extra->SetIsHidden(false);
}

}  // namespace game
