#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The jump off a wall: the hero turns away from the nearer wall and leaves it with a push and a rise
/// on gravity 1, whatever his own modifier. The push is handed to the movement controller when the jump
/// ends, where it fades into the player's own walking for a while. Mid-jump a ledge is caught, a new
/// press of Jump at a wall jumps again, and a wall within reach starts a slide.
class WallJumpUpAction final : public QuibMovementAction {
public:
  /// Game seconds the push outlives the jump.
  static constexpr float _wallJumpEffectTime = 0.7f;
  /// Game seconds during which steering back does not end the jump.
  static constexpr float m_wallJumpDelay = 0.05f;
  /// The rise of a hop by a form that cannot jump off walls (from a ledge).
  static constexpr float HOP_HEIGHT = 0.3f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;

  /// Hands the current horizontal speed to the movement controller as the fading push.
  void SetModifiersForExit();

  engine::fsm::FsmFloat m_initialHorizontalVelocity{6.0f};
  engine::fsm::FsmFloat m_verticalRiseDistance{3.0f};

  bool done = false;
  bool jumpReleased = false;
  float delay = 0.0f;
};

}  // namespace game
