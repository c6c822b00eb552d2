/*
 * Solves launch speeds and rise time for jumps and throws from the physics world's current
 * gravity, read afresh on each call.
 */
#include "core/base/kinematics/kinematics.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/physics/physics.h"

namespace game {

float Kinematics::GetInitialVerticalVelocity(float targetVerticalDistance, float gravityModifier) {
  if (targetVerticalDistance <= 0.0f) return 0.0f;
  const float g = engine::Physics::Gravity().y;
  // With g = -10, modifier 1 and height 5, this is 100, giving a speed of 10.
  const float radicand = -2.0f * g * gravityModifier * targetVerticalDistance;
  if (radicand < 0.0f) {
    engine::Log::Warning(RealTimeText() + " Why are we getting a negative value that we cannot square root?");
    return 0.0f;
  }
  return std::sqrt(radicand);
}

float Kinematics::GetVerticalVelocity(float xDistance, float xVelocity, bool /*highArc*/) {
  if (xVelocity == 0.0f) {
    engine::Log::Error("Divide by zero!");
    return 0.0f;
  }
  const float g = engine::Physics::Gravity().y;
  // Half the flight time multiplied by |g|: distance 4 at speed 2 lasts 2 seconds, so g = -10
  // gives 10.
  return std::fabs(xDistance) * g / (-2.0f * std::fabs(xVelocity));
}

float Kinematics::GetTimeToReachApex(float verticalVelocity) {
  const float g = std::fabs(engine::Physics::Gravity().y);
  if (g == 0.0f) return 0.0f;
  return std::fabs(verticalVelocity) / g;
}

}  // namespace game
