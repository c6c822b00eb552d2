#pragma once

namespace game {

/// What the economy's villager detectors need of a level's lost villagers: whether this one is rescued.
/// The objects' LostVillager implements it; it is found by interface on the villager's object.
class ILostVillager {
public:
  virtual ~ILostVillager() = default;
  /// Whether the running level's statistics list this villager as rescued.
  virtual bool isFound() const = 0;
};

}  // namespace game
