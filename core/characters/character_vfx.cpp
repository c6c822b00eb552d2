/*
 * Creates and plays a character's effect animations from templates. Most effects go through
 * PlayEffect, which keeps one instance per slot and replays it; the burst at death is instead a
 * fresh copy on each call. Start subscribes to pause events and OnDestroy unsubscribes, while
 * HandlePauseEvent passes pauses on to the indicator and the ding.
 */
#include "core/characters/character_vfx.h"

#include "core/base/i_gameplay_manager.h"
#include "core/contracts/i_quib.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "presentation/anim/ov_anim.h"

namespace game {
namespace {

/// The burst shown when a character dies while it would have evolved the hero lives this long.
constexpr float EVOLVING_ON_DEATH_SECONDS = 5.0f;

// Without a gameplay manager the hero counts as not held, so healing effects still play.
bool PauseHoldsTheHero() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager && manager->pauseData().pauseQuib();
}

}  // namespace

void CharacterVFX::Fields(engine::FieldSink& f) {
  f.Add("m_devolutionTemplate", m_devolutionTemplate);
  f.Add("m_bloodTemplate", m_bloodTemplate);
  f.Add("m_deathTemplate", m_deathTemplate);
  f.Add("m_healthCollectionTemplate", m_healthCollectionTemplate);
  f.Add("m_dingTemplate", m_dingTemplate);
  f.Add("m_reviveAnimTemplate", m_reviveAnimTemplate);
  f.Add("m_evolvesQuibTemplate", m_evolvesQuibTemplate);
  f.Add("m_evolvingQuibOnDeathTemplate", m_evolvingQuibOnDeathTemplate);
}

void CharacterVFX::Start() {
  EventBus::instance().AddListener<PauseEvent>(*this, &CharacterVFX::HandlePauseEvent);
  m_listening = true;
  Ensure(m_healthCollectionAnim, m_healthCollectionTemplate.Get());
}

// The flag limits removal to a component whose Start has run, since destruction can come before
// the first frame.
void CharacterVFX::OnDestroy() {
  if (m_listening) EventBus::instance().RemoveListener<PauseEvent>(*this, &CharacterVFX::HandlePauseEvent);
  m_listening = false;
}

OvAnim* CharacterVFX::InstantiateAnim(OvAnim* animTemplate) { return InstantiateAnim(animTemplate, &GetTransform()); }

// The cast yields null when the instance is not an OvAnim, so callers have to check the result
// even for a valid template.
OvAnim* CharacterVFX::InstantiateAnim(OvAnim* animTemplate, engine::Transform* parent) {
  if (animTemplate == nullptr) return nullptr;
  return dynamic_cast<OvAnim*>(OvAnim::InstantiateAnim(animTemplate, parent));
}

// The template matters only while the slot is empty; once an instance exists, a different template
// is ignored. A null template leaves the slot empty, so a later call tries again.
OvAnim* CharacterVFX::Ensure(engine::Ref<OvAnim>& slot, OvAnim* animTemplate) {
  if (OvAnim* existing = slot.Get()) return existing;
  OvAnim* made = InstantiateAnim(animTemplate);
  slot = engine::Ref<OvAnim>(made);
  return made;
}

void CharacterVFX::PlayEffect(engine::Ref<OvAnim>& slot, OvAnim* animTemplate) {
  if (OvAnim* anim = Ensure(slot, animTemplate)) anim->Play();
}

void CharacterVFX::Devolve() { PlayEffect(m_devolutionAnim, m_devolutionTemplate.Get()); }

// The character's own template wins, and the hero's hit effect is looked up only when there is
// none. If that gives nothing either, PlayEffect receives null and plays only an instance made
// earlier.
void CharacterVFX::Bleed() {
  OvAnim* blood = m_bloodTemplate.Get();
  if (blood == nullptr) {
    if (const IQuib* quib = IQuib::instance()) {
      if (engine::SceneObject* hitEffect = quib->enemyHitEffectTemplate()) blood = hitEffect->GetComponent<OvAnim>();
    }
  }
  PlayEffect(m_bloodAnim, blood);
}

void CharacterVFX::Death() { PlayEffect(m_deathAnim, m_deathTemplate.Get()); }

void CharacterVFX::Revive() { PlayEffect(m_reviveAnim, m_reviveAnimTemplate.Get()); }

void CharacterVFX::Ding() { PlayEffect(m_dingAnim, m_dingTemplate.Get()); }

// Unlike the other effects this one is not made on demand: it relies on the instance from Start,
// and does nothing before that.
void CharacterVFX::Healed() {
  if (PauseHoldsTheHero()) return;
  if (OvAnim* anim = m_healthCollectionAnim.Get()) anim->Play();
}

void CharacterVFX::IndicateWillEvolveQuib(bool on) {
  if (on) {
    PlayEffect(m_evolvesQuibAnim, m_evolvesQuibTemplate.Get());
  } else if (OvAnim* anim = m_evolvesQuibAnim.Get()) {
    anim->Stop();
  }
}

void CharacterVFX::IsEvolvingQuibOnDeath() {
  OvAnim* animTemplate = m_evolvingQuibOnDeathTemplate.Get();
  if (animTemplate == nullptr) return;
  engine::SceneObject* copy =
      engine::Instantiate(&animTemplate->Object(), GetTransform().Position(), GetTransform().Rotation());
  if (copy == nullptr) return;
  if (OvAnim* anim = copy->GetComponent<OvAnim>()) anim->Play();
  // The copy has no slot that would reuse or remove it, so its removal is scheduled here, even
  // when it carries no OvAnim to play.
  engine::Destroy(copy, EVOLVING_ON_DEATH_SECONDS);
}

// With paused true and pauseQuib false, the indicator gets Pause(true) but the ding gets
// Pause(false). The indicator is never created here.
void CharacterVFX::HandlePauseEvent(const PauseEvent& e) {
  if (OvAnim* indicator = m_evolvesQuibAnim.Get()) indicator->Pause(e.paused());
  if (OvAnim* ding = Ensure(m_dingAnim, m_dingTemplate.Get())) ding->Pause(e.paused() && e.pauseQuib());
}

}  // namespace game
