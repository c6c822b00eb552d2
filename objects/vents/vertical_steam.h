#pragma once

#include "objects/vents/base_steam.h"

namespace engine {
class Collider;
}

namespace game {

/// A column that only goes up, re-centred on its object's x each step. Besides the frame's box test it
/// also counts the hero's colliders entering and leaving its own trigger, when it has one.
class VerticalSteam final : public BaseSteam {
public:
  /// Warns and goes on upward when `direction` is not up.
  void Init(engine::Vec2 direction, TriggeringCallback triggeringCallback) override;
  void Resize() override;
  /// A vertical column keeps its top: nothing.
  void ClampFarBounds(engine::Vec2) override {}
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

protected:
  void ResetBounds() override;
};

}  // namespace game
