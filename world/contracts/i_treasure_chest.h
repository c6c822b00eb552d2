#pragma once

namespace game {

/// What the economy's treasure detectors need of a level's chests: whether this one is still full.
/// The objects' TreasureChest implements it; it is found by interface on the chest's object.
class ITreasureChest {
public:
  virtual ~ITreasureChest() = default;
  /// Whether the running level's statistics list this chest as opened.
  virtual bool isOpened() const = 0;
};

}  // namespace game
