#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/device/touch.h"

namespace game {

/// The fingers and the pointer as the touch controls read them: the engine's devices, or a stand-in list
/// a test installs for the current engine. The stand-in can hold what the devices never give, such as a
/// finger that vanishes without ending (the system took the touch away).
class TouchScreen {
public:
  static const std::vector<engine::Touch>& Touches();
  /// The touch of that finger, or nothing when it is not listed.
  static std::optional<engine::Touch> FindTouch(int fingerId);
  /// The primary mouse button is held.
  static bool PointerHeld();
  /// Screen pixels, origin bottom left.
  static engine::Vec3 PointerPosition();

  /// From now on the current engine reads these instead of its devices.
  static void StandIn(std::vector<engine::Touch> touches, bool pointerHeld = false, engine::Vec3 pointer = {});
};

}  // namespace game
