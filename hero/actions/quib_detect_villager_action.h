#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

/// A wait of `m_waitTime` seconds of unpaused game time, then it finishes.
class QuibDetectVillagerAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_waitTime", m_waitTime); }
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat m_waitTime;

private:
  float m_currentWaitTime = 0.0f;
};

}  // namespace game
