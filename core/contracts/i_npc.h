#pragma once

#include <string>

namespace game {

/// Marks the enemy base (and every enemy derived from it), so that the gameplay core can tell an enemy
/// from other level objects with a dynamic_cast: hit boxes put an enemy's box on the enemy hit-box layer,
/// and the character animation controller's parent character is one.
///
/// The enemy base drives the gameplay-core pieces in this order: once, when it is first initialised, it
/// listens to its hit box's GotHit (an enemy initialised again from the pool keeps that one hook); at each
/// reset it initialises its character animation controller (with itself and its movement controller), its
/// hit box with itself as owner (which copies isSpikey), its combat controller and its health, then its
/// movement controller; when dying it disables its combat controller and hit box, then kills its movement
/// controller ("death"); when leaving it stops listening to GotHit and exits its character animation
/// controller. Hits play its get-hit sound and bleed effect.
///
/// The hero reads four things of an enemy he touches (the rest comes through ICharacter); the level
/// objects read its death, its plate flags and its loot flag. The defaults describe an ordinary enemy that
/// is alive, can be bounced on, is not spiky, hurts on contact, presses plates and drops loot.
class INpc {
public:
  virtual ~INpc() = default;

  /// The enemy's death has started: touching it does nothing.
  virtual bool isDying() const { return false; }
  /// The hero may bounce on it.
  virtual bool isBounceable() const { return true; }
  /// Bare hands on it hurt the hero, and he cannot bounce on it. Each enemy holds its own copy, taken from
  /// its stat record at every reset, so a run-time change reaches that enemy alone.
  virtual bool isSpikey() const { return false; }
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

  /// Its kind's id (its template's name): the key of its stat record and of the log lines about it.
  virtual std::string npcId() const { return {}; }
};

}  // namespace game
