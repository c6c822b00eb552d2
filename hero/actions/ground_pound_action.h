#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/actions/strike_hits.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The slam from the air: straight down at exactly m_fallSpeed with no gravity until the ground, then the
/// landing clip (and the Bruiser's spark) and m_cancelTime of recovery under normal gravity. The Agile
/// form cannot slam while a rising steam column holds him: the slam gives way to standing.
class GroundPoundAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_fallClipName;
  engine::fsm::FsmString m_landClipName;
  engine::fsm::FsmFloat m_fallSpeed;
  engine::fsm::FsmFloat m_cancelTime;

  bool falling = false;
  float elapsedTime = 0.0f;
  StrikeHits hits;
};

/// The slam on the ground: the hero stops, slams, then recovers for m_cancelTime (the Bruiser's spark
/// marks the impact); losing the ground sends "falling".
class GroundGroundPoundAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_slamClipName;
  engine::fsm::FsmString m_recoverClipName;
  engine::fsm::FsmFloat m_cancelTime;

  bool recovering = false;
  float elapsedTime = 0.0f;
  float totalTime = 0.0f;
  StrikeHits hits;
};

}  // namespace game
