#pragma once

#include <optional>

#include "engine/core/math/vec3.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class IGameplayHud;

/// The gameplay HUD as the coins see it: the first IGameplayHud under the service locator's object, found
/// on first use and again once the one found is destroyed.
struct HudTarget {
  /// The HUD, or null (a developer scene, a HUD not yet made).
  static IGameplayHud* Find();
  /// The viewport point of the HUD's coin target seen by its camera; none without the HUD, its target or
  /// its camera.
  static std::optional<engine::Vec3> CoinTargetViewportPoint();
};

}  // namespace game
