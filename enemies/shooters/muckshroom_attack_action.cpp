#include "enemies/shooters/muckshroom_attack_action.h"

#include <algorithm>
#include <cstdint>

#include "core/characters/character_sfx.h"
#include "core/projectiles/projectile.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "enemies/shooters/room_transform.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/machine.h"
#include "presentation/anim/anim.h"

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

  elapsedTime = 0.0f;
  completedAttacks = 0;
  Npc* npc = parent();
  engine::bone::BoneRig* rig = npc != nullptr ? npc->Object().GetComponentInChildren<engine::bone::BoneRig>() : nullptr;
  m_boneAnimation = engine::Ref<engine::bone::BoneRig>(rig);
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig == nullptr || fsm == nullptr) {
    engine::Log::Error("Can't find bone animation.");
    return;
  }
  const std::string key = Machine().GraphName() + "/" + Machine().ActiveStateName() + "/" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(this));
  m_trigger.Hold(*rig, *fsm, *npc, key, m_attackEventTag.IsNone() ? std::string() : m_attackEventTag.Get(), [this] { Volley(); });
}

void MuckshroomAttackAction::DoUpdate() {
  elapsedTime += engine::Time::deltaTime();
  const float between = m_timeBetweenAttacks.IsNone() ? 0.0f : m_timeBetweenAttacks.Get();
  if (elapsedTime < between) return;
  elapsedTime -= between;
  Attack();
  // Volleys are counted when they leave: with trigger-timed volleys the state ends on the attack after the
  // last counted one, whose volley still leaves once its trigger comes.
  if (completedAttacks >= (m_consecutiveAttacks.IsNone() ? 0 : m_consecutiveAttacks.Get())) Finish();
}

void MuckshroomAttackAction::Attack() {
  if (Anim* anim = characterAnimation()) anim->Play("attack");
  const bool untagged = m_attackEventTag.IsNone() || m_attackEventTag.Get().empty();
  if (untagged && m_boneAnimation.Get() == nullptr) {
    Volley();
    return;
  }
  m_trigger.AddPending();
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
          m_warnedSpouts.push_back(i);
          engine::Log::Warning(Where("m_spawnPoints") + ": " + npc->Object().Name() + " has no spawn point at index " +
                               std::to_string(i) + "; it fires nothing there.");
        }
        continue;
      }
      engine::Vec3 start = spout->GetTransform().Position();
      start.z = 0.0f;
      engine::SceneObject* copy = engine::Instantiate(&templ->Object(), start, engine::Quat::Identity());
      Projectile* shot = copy != nullptr ? copy->GetComponent<Projectile>() : nullptr;
      if (shot == nullptr) continue;
      shot->SetTemplateType(templ);
      copy->SetActive(true);
      shot->Init(npc, spout->GetTransform().Right().XY() * m_speed);
      if (roomTransform != nullptr) copy->GetTransform().SetParent(roomTransform, true);
    }
  }
  ++completedAttacks;
}

void MuckshroomAttackAction::OnExit() { m_trigger.StateLeft(); }

void MuckshroomAttackAction::OnMachineStopped() { m_trigger.Release(); }

}  // namespace game
