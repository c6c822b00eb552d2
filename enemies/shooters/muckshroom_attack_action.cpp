/*
 * Runs a timed series of projectile volleys as one state of an enemy's machine. Entry copies the
 * template, speed and spouts into members and hangs Volley on the rig's trigger; each update
 * advances the beat and, when an attack is due, StartVolleyAttack either calls Volley at once or
 * leaves it pending on m_trigger. Volley raises completedAttacks, and DoUpdate compares that with
 * the wanted count to finish. Leaving the state lets a pending volley still go, while stopping the
 * machine drops it.
 */
#include "enemies/shooters/muckshroom_attack_action.h"

#include <algorithm>

#include "core/characters/character_sfx.h"
#include "core/projectiles/projectile.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "enemies/shooters/room_transform.h"
#include "enemies/shooters/volley.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"

namespace game {

void MuckshroomAttackAction::Fields(engine::FieldSink& f) {
  f.Add("m_consecutiveAttacks", m_consecutiveAttacks);
  f.Add("m_timeBetweenAttacks", m_timeBetweenAttacks);
  f.Add("m_spawnPoints", m_spawnPoints);
  f.Add("m_attackEventTag", m_attackEventTag);
  f.Add("m_projectileSpeed", m_projectileSpeed);
  f.Add("m_projectileTemplate", m_projectileTemplate);
}

void MuckshroomAttackAction::OnEnter() {
  // A bad setting is logged and the state carries on. A missing count reads as 0 in DoUpdate, so
  // the state finishes at its first due attack.
  if (m_consecutiveAttacks.IsNone() || m_consecutiveAttacks.Get() <= 0) {
    engine::Log::Error(Where("m_consecutiveAttacks") + ": the Muckshroom's consecutive attacks are not set up properly.");
  }
  if (m_timeBetweenAttacks.IsNone() || m_timeBetweenAttacks.Get() <= 0.0f) {
    engine::Log::Error(Where("m_timeBetweenAttacks") + ": the Muckshroom's time between attacks is not set up properly.");
  }
  Projectile* templ = m_projectileTemplate.IsNone() ? nullptr : TemplateComponentOf<Projectile>(m_projectileTemplate.Get());
  if (templ == nullptr) {
    engine::Log::Error(Where("m_projectileTemplate") + ": the Muckshroom's projectile template is not set up properly.");
  }
  projectileTemplate = engine::Ref<Projectile>(templ);
  m_speed = m_projectileSpeed.IsNone() ? 0.0f : m_projectileSpeed.Get();
  m_spouts.clear();
  if (!m_spawnPoints.IsNone()) {
    for (const engine::fsm::ObjectValue& spout : m_spawnPoints.Get()) m_spouts.push_back(spout.object);
  }

  // The beat starts from zero, so the first attack comes one full interval after entry.
  elapsedTime = 0.0f;
  completedAttacks = 0;
  m_boneAnimation = engine::Ref<engine::bone::BoneRig>(HoldVolleyTrigger(*this, m_trigger, m_attackEventTag, [this] { Volley(); }));
}

void MuckshroomAttackAction::DoUpdate() {
  if (!VolleyAttackDue(elapsedTime, m_timeBetweenAttacks.IsNone() ? 0.0f : m_timeBetweenAttacks.Get())) return;
  StartVolleyAttack(*this, false, m_attackEventTag, m_boneAnimation.Get() != nullptr, m_trigger, [this] { Volley(); });
  // Volleys are counted when they leave: with trigger-timed volleys the state ends on the attack after the
  // last counted one, whose volley still leaves once its trigger comes.
  if (completedAttacks >= (m_consecutiveAttacks.IsNone() ? 0 : m_consecutiveAttacks.Get())) Finish();
}

void MuckshroomAttackAction::Volley() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  if (CharacterSfx* sfx = npc->characterSfx()) sfx->Attack();
  if (Projectile* templ = projectileTemplate.Get()) {
    engine::Transform* roomTransform = ActiveRoomTransform();
    for (std::size_t i = 0; i < m_spouts.size(); ++i) {
      engine::SceneObject* spout = m_spouts[i].Get();
      if (spout == nullptr) {
        // A missing spout has no direction to fire along.
        if (std::find(m_warnedSpouts.begin(), m_warnedSpouts.end(), i) == m_warnedSpouts.end()) {
          // OnEnter does not clear this list, so an index stays reported when the state is entered
          // again.
          m_warnedSpouts.push_back(i);
          engine::Log::Warning(Where("m_spawnPoints") + ": " + npc->Object().Name() + " has no spawn point at index " +
                               std::to_string(i) + "; it fires nothing there.");
        }
        continue;
      }
      Projectile* shot =
          LaunchVolleyShot(*templ, spout->GetTransform().Position(), *npc, spout->GetTransform().Right().XY() * m_speed);
      if (shot != nullptr && roomTransform != nullptr) shot->GetTransform().SetParent(roomTransform, true);
    }
  }
  // Counts volleys, not shots, and does so even when the template or a spout is missing, so the
  // state can still reach its end.
  ++completedAttacks;
}

void MuckshroomAttackAction::OnExit() { m_trigger.StateLeft(); }

void MuckshroomAttackAction::OnMachineStopped() { m_trigger.Release(); }

}  // namespace game
