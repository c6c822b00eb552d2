#pragma once

#include "enemies/core/npc_action.h"

namespace game {

/// Waits `m_waitSeconds` of unpaused game time, then ends. With `preserveTimeUntilCompleted` a wait
/// that was left early carries on where it stopped when its state is entered again.
class NpcWaitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat m_waitSeconds;
  engine::fsm::FsmEvent m_finishedEvent;
  bool preserveTimeUntilCompleted = false;
  float elapsedTime = 0.0f;
};

}  // namespace game
