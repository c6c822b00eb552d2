#pragma once

#include "engine/core/math/vec3.h"
#include "objects/platforms/doodad_state_action.h"

namespace game {

/// The names of the machine variables a shuttling platform's actions share.
namespace moving_platform_vars {
inline constexpr const char* SPEED = "speed";
inline constexpr const char* PAUSE_DURATION = "pauseDuration";
inline constexpr const char* POSITION_DELTA = "positionDelta";
}  // namespace moving_platform_vars

/// Copies the platform's parameters (on the parent of the machine's object) into the machine's
/// variables, then finishes.
class MovingPlatformInitAction final : public DoodadStateAction {
public:
  void OnEnter() override;
};

/// Moves the object toward start + "positionDelta" at "speed" each unpaused physics step and finishes at
/// the end or when terrain is met; leaving turns "positionDelta" round for the way back.
class MovingPlatformMoveAction final : public DoodadStateAction {
public:
  void OnEnter() override;
  void OnExit() override;
  void DoOnFixedUpdate() override;
  /// Each axis reached by absolute distance from the start; z is not compared.
  bool ReachedEndPosition() const;

  float m_speed = 0.0f;
  engine::Vec3 m_endPosition{};
  engine::Vec3 m_startPosition{};
};

/// Rests for "pauseDuration" seconds of unpaused frames.
class MovingPlatformPauseAction final : public DoodadStateAction {
public:
  void OnEnter() override;
  void DoOnUpdate() override;

  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;
};

}  // namespace game
