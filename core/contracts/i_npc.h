#pragma once

namespace game {

/// Marks the enemy base (and every enemy derived from it), so that the gameplay core can tell an enemy
/// from other level objects with a dynamic_cast: hit boxes put an enemy's box on the enemy hit-box layer,
/// and the character animation controller's parent character is one.
///
/// The enemy base drives the gameplay-core pieces in this order: at creation it initialises its hit box
/// with itself as owner and listens to its GotHit; at each reset it initialises its health, its combat
/// controller, its character animation controller (with itself and its movement controller) and then its
/// movement controller; when dying it disables its combat controller and hit box, then kills its movement
/// controller ("death"); when leaving it exits its character animation controller. Hits play its get-hit
/// sound and bleed effect.
///
/// The hero reads three things of an enemy he touches (the rest comes through ICharacter); the level
/// objects read its death, its plate flags and its loot flag. The defaults describe an ordinary enemy that
/// is alive, can be bounced on, hurts on contact, presses plates and drops loot.
class INpc {
public:
  virtual ~INpc() = default;

  /// The enemy's death has started: touching it does nothing.
  virtual bool isDying() const { return false; }
  /// The hero may bounce on it.
  virtual bool isBounceable() const { return true; }
  /// Its combat controller is enabled, so touching it hurts.
  virtual bool combatIsEnabled() const { return true; }
  /// Its death has finished: it weighs nothing on a weighted tile map and no longer lights the dark.
  virtual bool completelyDead() const { return false; }

  /// Standing on a pressure plate holds it down.
  virtual bool triggersPressurePlates() const { return true; }
  /// Stepping on a toggle plate flips it.
  virtual bool triggersTogglePlates() const { return true; }

  /// Whether its death rolls its loot table; spawners clear it on every enemy after the first.
  virtual bool dropsLoot() const { return true; }
  virtual void SetDropsLoot(bool /*drops*/) {}
};

}  // namespace game
