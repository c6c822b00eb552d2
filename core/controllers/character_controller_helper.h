#pragma once

#include "engine/core/math/vec2.h"

namespace game {

class BaseBoxController;
class ICharacterController;
class IBox;

/// Small static tests on controllers used by gameplay actions and level objects.
struct CharacterControllerHelper {
  /// True when the squared distance to `target` is at most frame delta x squared speed. The delta is
  /// deliberately not squared (the close radius is speed * sqrt(dt)): ledge grabs and enemies walking to
  /// points are tuned on it, and the engine clamps the frame delta to its maximum, which bounds it.
  static bool ControllerIsClose(const ICharacterController& controller, engine::Vec2 target);
};

/// A fallback test that a character stands on a box (moving platforms, the contact simulator).
struct ManualBoxHelper {
  /// False when either is missing or their bounds do not meet; else whether the point 0.025 below the
  /// character's bottom-left corner, or failing that below its bottom-right corner, lies in the box's bounds.
  static bool IsABottomHit(const BaseBoxController* character, const IBox* box);
};

}  // namespace game
