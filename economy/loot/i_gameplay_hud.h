#pragma once

#include "engine/core/scene/ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

/// What the coins of a level read of the persistent gameplay HUD above them: where a picked-up coin flies
/// to, and the camera that draws the HUD, so a world position can be turned into the HUD's space.
/// The HUD lives in the menus, above the economy, so the coins find it by this interface on a scene object.
class IGameplayHud {
public:
  virtual ~IGameplayHud() = default;
  /// The object whose transform the coins fly to; empty when the HUD has none.
  virtual engine::Ref<engine::SceneObject> lootChestTarget() const = 0;
  /// The camera on the HUD's own object; null when it has none.
  virtual engine::Camera* hudCamera() const = 0;
};

}  // namespace game
