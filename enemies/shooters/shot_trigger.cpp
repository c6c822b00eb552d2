/*
 * Ties a callback to a rig's user trigger and meters it by a count of waiting shots. Hold
 * subscribes, AddPending raises the count and OnTrigger spends it; the subscription ends once the
 * state is left and the count is 0.
 */
#include "enemies/shooters/shot_trigger.h"

#include "core/base/pool/template_poolable.h"
#include "engine/bone/bone_rig.h"
#include "engine/fsm/fsm.h"

namespace game {

void ShotTrigger::Hold(engine::bone::BoneRig& rig, engine::Fsm& fsm, TemplatePoolable& enemy, std::string key,
                       std::string tag, std::function<void()> fire) {
  // Must come before the members are overwritten: removing the earlier handler needs the old rig,
  // machine and key.
  Release();
  m_enemy = engine::Ref<TemplatePoolable>(&enemy);
  m_generation = enemy.poolGeneration();
  m_rig = engine::Ref<engine::bone::BoneRig>(&rig);
  m_fsm = engine::Ref<engine::Fsm>(&fsm);
  m_key = std::move(key);
  m_tag = std::move(tag);
  m_fire = std::move(fire);
  m_inState = true;
  rig.AddUserTriggerHandler(m_fsm, m_key, [this](const std::string& t) { OnTrigger(t); });
}

void ShotTrigger::OnTrigger(const std::string& tag) {
  if (tag != m_tag) return;
  const engine::Fsm* fsm = m_fsm.Get();
  const TemplatePoolable* enemy = m_enemy.Get();
  if (fsm == nullptr || !fsm->IsActiveAndEnabled() || enemy == nullptr || enemy->poolGeneration() != m_generation) {
    Release();
    return;
  }
  // A trigger lets one waiting shot go; one that comes with none waiting (another clip that carries the
  // tag) fires nothing.
  if (m_pending == 0) return;
  --m_pending;
  if (m_fire) m_fire();
  // With 2 shots waiting after the state is left, the first trigger leaves 1 and keeps the
  // handler; the second leaves 0 and drops it.
  if (!m_inState && m_pending == 0) Release();
}

void ShotTrigger::StateLeft() {
  m_inState = false;
  if (m_pending == 0) Release();
}

void ShotTrigger::Release() {
  if (engine::bone::BoneRig* rig = m_rig.Get(); rig != nullptr && m_fsm.Get() != nullptr) {
    rig->RemoveUserTriggerHandler(m_fsm, m_key);
  }
  m_rig = {};
  m_fsm = {};
  m_enemy = {};
  m_pending = 0;
  m_inState = false;
}

}  // namespace game
