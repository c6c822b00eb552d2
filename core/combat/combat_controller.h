#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class AnimationHitDetector;
class IDoodad;

/// Owns an enemy's unarmed attack collider: the enemy base initialises it on each reset and disables it
/// at death; enemy actions switch the attack on and off around the attack animation.
class CombatController : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Initialises the detector with a Normal hit of 1 by `character`, then enables the attack.
  void Init(IDoodad* character);
  void Disable(bool disable);
  void Disable() { Disable(true); }
  bool isEnabled() const { return m_isEnabled; }

  /// The detector collider's lowest and highest y; +/- the largest float without one.
  float lowestPosition() const;
  float highestPosition() const;

  engine::Ref<AnimationHitDetector> unarmedWeaponHitDetector;

private:
  bool m_isEnabled = false;
};

/// The plain combat controller of most enemies.
class BasicCombatController final : public CombatController {};

}  // namespace game
