#pragma once

#include "core/combat/i_healed_effect.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

class Anim;
class OvAnim;
class PauseEvent;

/// A character's effect animations (devolution, blood, death, health collection, level-up ding, revive,
/// the "will evolve the hero" indicator and its burst at death). Each effect is instantiated from its
/// template on first use, directly (not from the pool), as a child of the character, and played; a
/// missing template makes the call do nothing. The hero's effect component derives from it.
class CharacterVFX : public engine::Component, public IHealedEffect {
public:
  void Fields(engine::FieldSink& f);

  /// At the first frame: listens to pauses and makes the health-collection effect.
  void Start() override;
  void OnDestroy() override;

  /// An instance of `animTemplate` under this character; null for a null template.
  OvAnim* InstantiateAnim(OvAnim* animTemplate);
  /// An instance of `animTemplate` at `parent`'s pose, its child at local scale 1; null for a null template.
  static OvAnim* InstantiateAnim(OvAnim* animTemplate, engine::Transform* parent);

  void Devolve();
  /// The blood effect; a character without a blood template of its own borrows the hero's enemy-hit effect.
  void Bleed();
  void Death();
  void Revive();
  void Ding();
  /// Plays the health-collection effect, except while the pause state holds the hero.
  void Healed() override;
  /// On: makes (on first use) and plays the indicator; off: stops it when it exists.
  void IndicateWillEvolveQuib(bool on);
  /// A burst at the character's pose (not its child), destroyed after 5 seconds.
  void IsEvolvingQuibOnDeath();
  /// The indicator pauses with any pause; the ding (made if needed) only when the pause also holds the hero.
  virtual void HandlePauseEvent(const PauseEvent& e);

  engine::Ref<OvAnim> m_devolutionTemplate;
  engine::Ref<OvAnim> m_bloodTemplate;
  engine::Ref<OvAnim> m_deathTemplate;
  engine::Ref<OvAnim> m_healthCollectionTemplate;
  engine::Ref<OvAnim> m_dingTemplate;
  engine::Ref<OvAnim> m_reviveAnimTemplate;
  engine::Ref<OvAnim> m_evolvesQuibTemplate;
  engine::Ref<OvAnim> m_evolvingQuibOnDeathTemplate;

  OvAnim* healthCollectionAnim() const { return m_healthCollectionAnim.Get(); }
  OvAnim* evolvesQuibAnim() const { return m_evolvesQuibAnim.Get(); }

protected:
  /// The instance in `slot`, made from `animTemplate` when there is none yet.
  OvAnim* Ensure(engine::Ref<OvAnim>& slot, OvAnim* animTemplate);
  /// Ensure, then play the default clip.
  void PlayEffect(engine::Ref<OvAnim>& slot, OvAnim* animTemplate);

  engine::Ref<OvAnim> m_devolutionAnim;
  engine::Ref<OvAnim> m_bloodAnim;
  engine::Ref<OvAnim> m_deathAnim;
  engine::Ref<OvAnim> m_healthCollectionAnim;
  engine::Ref<OvAnim> m_dingAnim;
  engine::Ref<OvAnim> m_reviveAnim;
  engine::Ref<OvAnim> m_evolvesQuibAnim;

private:
  bool m_listening = false;
};

}  // namespace game
