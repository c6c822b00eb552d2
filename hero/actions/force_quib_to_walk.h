#pragma once

#include "engine/core/math/vec2.h"
#include "engine/fsm/value.h"
#include "hero/actions/idle_action.h"

namespace game {

/// A walk the player does not steer: the walk's own entry, then the hero faces the authored way and is
/// moved straight by his walk speed each physics step, buttons or not, until he is `m_walkDistance` from
/// where he started. Its exit gives the velocity back and sends "forceIdle", which also ends a knock-back
/// that cut the walk short.
class ForceQuibToWalk final : public WalkAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;

  engine::fsm::FsmFloat m_walkDistance;
  engine::fsm::FsmBool m_goLeft;

private:
  engine::Vec2 m_savedVelocity{};
  float m_quibStartXPosition = 0.0f;
};

}  // namespace game
