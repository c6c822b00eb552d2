#pragma once

#include "enemies/core/npc_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Sends every active minion of the forest boss that is not already dying away (`Despawn`); finishes.
class ForestBossDespawnAllEnemiesAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Clears the arena of the enemies that would evolve the hero: each active, enabled one flagged to evolve
/// him starts its death without rewards (no evolution, loot or kill) unless already dying, and none of
/// them comes back; finishes.
class DespawnAllBitBeastsAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
