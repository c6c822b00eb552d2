#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math/vec2.h"

namespace game {

/// The temporary influences level objects, water, enemies and story actions put on the hero, each under
/// its source's own key: terms added to 1 for walk speed, jump height and gravity, and extra velocities
/// (currents, vents, blowing enemies). Overlapping sources add up without knowing of each other; a source
/// that stops sets its key back to 0, keys are never removed. The extra velocity is eased in: the applied
/// value moves toward the keyed sum by at most deltaTime x 8 x the hero's walk speed per frame.
///
/// A plain object made by the hero's set-up and stepped by the hero once per frame.
class StatusEffectController {
public:
  /// Nothing happens when `key` already holds exactly `value`; else the key is set and the modifier
  /// recomputed as 1 + the sum of its terms.
  void SetMovementSpeedModifier(std::string_view key, float value);
  void SetGravityModifier(std::string_view key, float value);
  /// Always replaces; jumpModifier sums the terms on every read.
  void SetJumpSpeedModifier(std::string_view key, float value);
  void SetAdditionalVelocity(std::string_view key, engine::Vec2 velocity);

  float speedModifier() const { return m_speedModifier; }
  void SetSpeedModifier(float value) { m_speedModifier = value; }
  float gravityModifier() const { return m_gravityModifier; }
  void SetGravityModifier(float value) { m_gravityModifier = value; }
  float jumpModifier() const;
  /// What one source holds now: its extra velocity and its gravity term (zero for a key never set).
  engine::Vec2 additionalVelocityOf(std::string_view key) const;
  float gravityModifierOf(std::string_view key) const;
  /// The extra velocity applied now; zero while the gameplay manager's pause state says paused.
  engine::Vec2 additionalVelocity() const;

  /// One frame of easing, at `movementSpeed` (the hero's current walk speed) on the game clock.
  void Update(float movementSpeed);

private:
  using Terms = std::map<std::string, float, std::less<>>;
  static float OnePlusSum(const Terms& terms);
  /// Stores `value` under `key`; false when it already held exactly that.
  static bool Store(Terms& terms, std::string_view key, float value);

  std::map<std::string, engine::Vec2, std::less<>> m_additionalVelocities;
  float m_speedModifier = 1.0f;
  float m_gravityModifier = 1.0f;
  engine::Vec2 m_currentMovementSpeedModifier{};   // the eased extra velocity, units per second
  Terms m_movementSpeedModifiers;
  Terms m_jumpSpeedModifiers;
  Terms m_gravityModifiers;
};

}  // namespace game
