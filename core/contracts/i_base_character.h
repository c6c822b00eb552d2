#pragma once

namespace game {

/// What the crush detectors need of a character until the character base exists: its death. The
/// character base implements it; tests use a stub component.
class IBaseCharacter {
public:
  virtual ~IBaseCharacter() = default;
  /// Starts the character's death; called again on every contact report while a crush lasts.
  virtual void StartDeath() = 0;
};

}  // namespace game
