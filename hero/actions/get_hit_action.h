#pragma once

#include "engine/core/math/vec2.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

/// The knock-back after a hit: the hero is thrown up and away from the source in one fixed arc (the
/// same for every form and every damage), timed by the form's "getHit" clip or 0.25 s of engine time,
/// while the form flashes for the invulnerability time. The direction is the side the source is not on,
/// read from the machine's "quibVelocity" that the hit writes just before "getHit"; a hit from straight
/// above or below falls back to the way the hero was moving. A guard puts him back in front of thin
/// terrain that one fast frame would carry him through. Leaves him at rest.
class GetHitAction final : public QuibMovementAction {
public:
  static constexpr engine::Vec2 INITIAL_VELOCITY{11.71875f, 5.859375f};
  static constexpr float DEFAULT_TIME = 0.25f;
  static constexpr const char* CLIP = "getHit";
  /// The machine variable holding hero minus source of the last hit.
  static constexpr const char* HIT_VECTOR = "quibVelocity";

  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;

  /// When the hero moved farther than his smallest extent since the last frame, looks along the move
  /// for terrain he passed through and, on a hit, puts him just in front of it. Always takes the current
  /// position as the next frame's start.
  void CheckForCollisionMiss();

  /// The velocity of the arc `elapsed` seconds into a knock-back of `total` seconds towards `direction`.
  static engine::Vec2 KnockBackVelocity(engine::Vec2 initial, int direction, float elapsed, float total);
  /// +1 or -1: away from the source when the hit vector says which side it is on, else the old rule
  /// (left unless the hero was moving right).
  static int KnockBackDirection(const engine::Vec3* hitVector, engine::Vec2 baseVelocity);

  int direction() const { return m_direction; }
  float elapsedTime() const { return m_elapsedTime; }
  float totalTime() const { return m_totalTime; }

private:
  BaseController* Controller();
  engine::Vec2 CurrentPosition();

  engine::Vec2 m_previousPosition{};
  float m_smallestExtent = 0.0f;
  float m_smallestExtentSquared = 0.0f;
  float m_smallestExtentReduced = 0.0f;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;
  int m_direction = -1;
  engine::Vec2 m_initialVelocity{};
};

}  // namespace game
