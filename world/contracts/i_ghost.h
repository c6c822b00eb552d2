#pragma once

#include <functional>

namespace game {

/// What the story's ghost actions need of the ghost figure: they sit below the level objects, so they
/// find every ghost in the scene by this interface. The objects' Ghost implements it.
class IGhost {
public:
  virtual ~IGhost() = default;
  /// Fades the ghost in; `callback` (may be empty) runs once when it is fully shown.
  virtual void ShowGhost(std::function<void()> callback) = 0;
  /// Fades the ghost out and plays its disappear effect.
  virtual void HideGhost() = 0;
  /// Turns the ghost's art toward the hero.
  virtual void FaceQuib() = 0;
};

}  // namespace game
