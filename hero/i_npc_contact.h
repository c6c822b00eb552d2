#pragma once

namespace game {

/// SEAM: what the hero reads of an enemy he touches, until the enemy contract carries these members: the
/// enemy base implements it beside INpc. The hero finds it on the same component as INpc; an enemy
/// without it counts as alive, bounceable and armed.
class INpcContact {
public:
  virtual ~INpcContact() = default;

  /// The enemy's death has started.
  virtual bool isDying() const = 0;
  /// The hero may bounce on it (true for most enemies).
  virtual bool isBounceable() const = 0;
  /// Its combat controller is enabled, so touching it hurts.
  virtual bool combatIsEnabled() const = 0;
};

}  // namespace game
