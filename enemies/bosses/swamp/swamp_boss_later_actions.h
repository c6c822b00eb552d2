#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"

namespace engine {
class BoxCollider;
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class SwampBossPhase1Npc;

/// The second phase's running half runs round the walls of its room, turning at each one it reaches.
class SwampBossPhase2BMoveAction final : public NpcAction {
public:
  enum class Direction { up = 0, down = 1, left = 2, right = 3, none = 4 };

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  /// The first leg: left when spinning clockwise, else right; only from `none`.
  void InitStartingDirection();
  /// Spins the other way round: the flag flips and the direction reverses.
  void InverseDirection();
  /// The next side round the room: clockwise up, right, down, left; counter-clockwise up, left, down, right.
  static Direction Turned(Direction d, bool clockwise);
  static engine::Vec2 UnitOf(Direction d);

  engine::fsm::FsmString clockwiseSpinAnimation;
  engine::fsm::FsmString counterClockwiseSpinAnimation;
  engine::fsm::FsmBool isSpinningClockwise{false};
  Direction currentDirection = Direction::none;

private:
  bool HitOnRunningSide();
};

/// "yesEvent" when exactly one third-phase or waiting second-phase boss is still in play, else "noEvent".
class IsLastSwampBossPhase3Action final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

/// The area that travels with the first-phase boss and clears every other enemy it touches out of the
/// way, without rewards: the later-phase swamp bosses too, never the first-phase boss. Once the boss it
/// travels with is dying it clears nothing: that boss splits into its halves right where it stands.
class SwampBossNpcKiller final : public engine::Component {
public:
  /// The friendly attack colliders' layer.
  static constexpr int LAYER = 22;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  engine::Ref<engine::BoxCollider> referenceCollider;

private:
  void Clear(engine::Collider& other);
  /// The first-phase boss this area belongs to, if it sits under one.
  const SwampBossPhase1Npc* OwnBoss() const;
};

}  // namespace game
