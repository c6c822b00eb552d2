#include "enemies/actions/npc_life_actions.h"

#include "core/characters/movement_controller.h"
#include "core/contracts/i_quib.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"

namespace game {

void KillThisNpcAction::OnEnter() {
  if (Npc* npc = parent()) npc->StartDeath();
  Finish();
}

void NpcStartDeathAction::Fields(engine::FieldSink& f) { f.Add("m_awardLoot", m_awardLoot); }

void NpcStartDeathAction::OnEnter() {
  if (Npc* npc = parent()) npc->StartDeath(m_awardLoot.IsNone() || m_awardLoot.Get());
  Finish();
}

void DestroyNpcAction::OnEnter() {
  Finish();
  Npc* npc = parent();
  if (npc == nullptr) return;
  // A destroyed object goes at the end of the frame: the machine is stopped now, so no later action of
  // this state is entered on an enemy that is gone.
  if (MovementController* m = movementController(); m != nullptr && m->movementFsm() != nullptr) {
    m->movementFsm()->SetEnabled(false);
  }
  npc->DestroyNpc();
}

void DamageNpcAction::OnEnter() {
  if (Npc* npc = parent()) {
    const engine::Vec3 from = quib() != nullptr ? quib()->quibTransform().Position() : npc->GetTransform().Position();
    npc->TakeDamage(engine::Vec2{from.x, from.y}, 1.0f);
  }
  Finish();
}

}  // namespace game
