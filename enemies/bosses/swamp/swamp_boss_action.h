#pragma once

#include "enemies/core/npc_action.h"

namespace game {

class SwampBossPhase1Npc;

/// Base of the actions that work on the first-phase boss: the enemy taken as `SwampBossPhase1Npc` on
/// entering. An enemy of another class is a graph mistake: one error naming the graph and state, and the
/// action finishes.
class SwampBossPhase1Action : public NpcAction {
protected:
  /// The boss, or null after the error (the action has then finished).
  SwampBossPhase1Npc* TakeBoss();
};

}  // namespace game
