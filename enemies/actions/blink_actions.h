#pragma once

#include "enemies/core/one_step_action.h"
#include "engine/fsm/action.h"

namespace game {

/// Starts the `blinker`'s white flash for `blinkDuration`, after `blinkDelay` seconds of game time, at
/// `speedOverride` when `overrideSpeed`; finishes once it has started.
class BlinkAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;

  engine::fsm::FsmObject blinker;
  engine::fsm::FsmFloat blinkDuration{2.0f};
  engine::fsm::FsmFloat blinkDelay;
  engine::fsm::FsmBool overrideSpeed;
  engine::fsm::FsmFloat speedOverride;

private:
  void StartBlinking();
  float m_elapsed = 0.0f;
};

/// Ends the `blinker`'s flash; finishes.
class StopBlinkAction final : public PlainOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;

  engine::fsm::FsmObject blinker;
};

}  // namespace game
