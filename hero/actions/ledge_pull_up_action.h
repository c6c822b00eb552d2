#pragma once

#include "engine/core/math/vec2.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Climbing from a hang onto the ledge: a rise of the displacement's height at the form's walking
/// speed forward, on the world's gravity. It finishes once the hero is the displacement's width past
/// where he started, or at the top of the rise. Devo starts the devolution charge even in the first form.
class LedgePullUpAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;

  void PlayLedgePullUpAnim();

  engine::fsm::FsmString m_ledgePullUpClipName;
  engine::fsm::FsmVector2 m_pullUpTargetDisplacement{engine::Vec2{1.0f, 2.2f}};

  engine::Vec2 startPosition{};
};

}  // namespace game
