#pragma once

namespace game {

/// Marks the enemy base (and every enemy derived from it), so that the gameplay core can tell an enemy
/// from other level objects with a dynamic_cast: hit boxes put an enemy's box on the enemy hit-box layer,
/// and the character animation controller's parent character is one.
///
/// The enemy base drives the gameplay-core pieces in this order: on each reset it initialises its
/// movement controller, its health, its hit boxes (owner = itself) and its combat controller; hits arrive
/// through its hit boxes' GotHit and go to its health; on death it disables its combat controller and
/// hit boxes, then kills its movement controller ("death").
class INpc {
public:
  virtual ~INpc() = default;
};

}  // namespace game
