#include "enemies/actions/npc_death_action.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/characters/movement_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/machine.h"

namespace game {

void NpcDeathAction::Fields(engine::FieldSink& f) { f.Add("m_deathAnimClipName", m_deathAnimClipName); }

void NpcDeathAction::OnEnter() {
  m_completedDeath = false;
  SetVelocity({0, 0});
  FlashBonesWithColor({1, 0, 0, 1}, 0.1f, 2);
  const float clipLength = m_deathAnimClipName.IsNone() ? _minimumDeathTime : PlayAnimation(m_deathAnimClipName);
  endTime = GameTime::gameTime() + std::max(clipLength, _minimumDeathTime);
}

void NpcDeathAction::DoUpdate() {
  if (GameTime::gameTime() < endTime) return;
  Finish();
  // A state that leads on by itself completes the death on its way out.
  if (!m_completedDeath && !Machine().ActiveStateHasTransitions()) CompleteDeath();
}

void NpcDeathAction::OnExit() {
  if (!m_completedDeath) CompleteDeath();
  ResetBonesColors();
}

void NpcDeathAction::CompleteDeath() {
  // Marked first: completing the death disables the machine, and nothing it sets off may complete it
  // a second time.
  m_completedDeath = true;
  if (Npc* npc = parent()) {
    npc->DeathComplete();
  } else if (MovementController* m = movementController()) {
    m->DeathComplete();
  }
}

}  // namespace game
