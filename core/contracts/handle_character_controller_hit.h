#pragma once

namespace engine {
class SceneObject;
}

namespace game {

/// The "HandleHit" message: a character controller touched this object (it blocked a move, or the
/// character stands on it or brushes past it). Level objects implement it; it reaches disabled
/// components too, and no receiver is required.
class HandleCharacterControllerHit {
public:
  virtual ~HandleCharacterControllerHit() = default;
  /// `character` is the scene object of the controller's collider.
  virtual void HandleHit(engine::SceneObject& character) = 0;
};

}  // namespace game
