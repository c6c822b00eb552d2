#pragma once

#include "enemies/core/npc.h"

namespace game {

/// The forest boss: an ordinary enemy whose fight lives in its graph; its class tells it apart.
class ForestBossNpc final : public Npc {};

/// One of the forest boss's minions. The boss's clearance sends it away for good.
class ForestBossMinionNpc final : public Npc {
public:
  /// Never back: the always-respawn flag cleared and "despawn" to its machine, whose graph takes it away.
  void Despawn();
};

}  // namespace game
