#pragma once

#include "engine/core/math/bounds.h"

namespace game {

/// What the layers below the world need of the gameplay follow camera: its view box (the on-screen test
/// of bone animations, the off-screen test of projectiles) and turning its following of the hero back on
/// (the hero's revival). The world's camera rig installs itself at its level start; without one there is
/// no follow camera (menus, the map, cinemas, tests), and callers fall back to their own rule. Kept per
/// engine, so each test starts without one.
class IQuibCamera {
public:
  virtual ~IQuibCamera() = default;

  /// The installed follow camera, or null.
  static IQuibCamera* instance();
  /// Makes `camera` the follow camera (a component or an interface of one, so a destroyed camera reads as
  /// none).
  static void Install(IQuibCamera& camera);
  /// Removes `camera` if it is the installed one.
  static void Uninstall(const IQuibCamera& camera);

  /// The view's world box.
  virtual engine::Bounds cameraBounds() = 0;
  /// Whether the camera follows the hero.
  virtual void SetFollowQuib(bool follow) = 0;
};

}  // namespace game
