/*
 * Ends, hurts, removes or loots the enemy that the state machine drives. The actions reach it
 * through parent() and, apart from the loot drop, do nothing when there is none. Death and damage
 * go through the enemy's own methods, while loot is handed to the level's loot manager as a table
 * id and a 2D point.
 */
#include "enemies/actions/npc_life_actions.h"

#include "core/characters/movement_controller.h"
#include "core/contracts/i_quib.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "world/contracts/i_loot_manager.h"

namespace game {

void KillThisNpcAction::Act() {
  if (Npc* npc = parent()) npc->StartDeath();
}

void NpcStartDeathAction::Fields(engine::FieldSink& f) {
  f.Add("m_awardLoot", m_awardLoot);
  OneStepFields(f);
}

void NpcStartDeathAction::Act() {
  // An unset field counts as true, so only an explicit false withholds the loot.
  if (Npc* npc = parent()) npc->StartDeath(m_awardLoot.IsNone() || m_awardLoot.Get());
}

void DestroyNpcAction::Act() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  // A destroyed object goes at the end of the frame: the machine is stopped now, so no later action of
  // this state is entered on an enemy that is gone.
  if (MovementController* m = movementController(); m != nullptr && m->movementFsm() != nullptr) {
    m->movementFsm()->SetEnabled(false);
  }
  npc->DestroyNpc();
}

void DamageNpcAction::Act() {
  if (Npc* npc = parent()) {
    const engine::Vec3 from = quib() != nullptr ? quib()->quibTransform().Position() : npc->GetTransform().Position();
    npc->TakeDamage(engine::Vec2{from.x, from.y}, 1.0f);
  }
}

void NpcGenerateLootAction::Fields(engine::FieldSink& f) {
  f.Add("lootId", lootId);
  f.Add("spawnPoint", spawnPoint);
  OneStepFields(f);
}

void NpcGenerateLootAction::Act() {
  if (lootId.IsNone() || lootId.Get().empty()) {
    engine::Log::Error(Where("lootId") + ": no loot table set");
    return;
  }
  ILootManager* loot = ILootManager::instance();
  if (loot == nullptr) {
    engine::Log::Warning("No loot manager; " + lootId.Get() + " drops nothing.");
    return;
  }
  const engine::SceneObject* point = spawnPoint.IsNone() ? nullptr : spawnPoint.Get().object.Get();
  const engine::Transform* at = point != nullptr ? &point->GetTransform() : nullptr;
  // The place is chosen in order: the set spawn point, the enemy root's parent object, then the
  // root itself when it has no parent. With no enemy either, the loot drops at a
  // default-constructed position.
  if (at == nullptr) {
    Npc* npc = parent();
    at = npc != nullptr ? npc->GetTransform().Parent() : nullptr;
    if (at == nullptr && npc != nullptr) at = &npc->GetTransform();
  }
  const engine::Vec3 p = at != nullptr ? at->Position() : engine::Vec3{};
  loot->GenerateLoot(lootId.Get(), {p.x, p.y});
}

}  // namespace game
