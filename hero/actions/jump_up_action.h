#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The rising part of a jump: aims at a height (a queued bounce first, else the standing or moving
/// height, times the jump modifier, over the gravity modifier) and sets the upward speed that reaches it
/// under the hero's gravity every physics step. Letting Jump go early keeps only a share of the small
/// height; the jump ends at a ceiling, after two steps without rising or at the apex.
class JumpUpAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;

  void CalcDeltaY();
  /// Velocity = (walk speed, the speed that reaches targetY).
  void SetJumpVelocity();
  void PlaySfx();
  void CheckInput();
  float distanceLeft();

  engine::fsm::FsmFloat m_minStandingJumpHeight{3.0f};
  engine::fsm::FsmFloat m_minMovingJumpHeight{3.0f};
  engine::fsm::FsmFloat m_minNoInputJumpHeight{0.5f};
  // Clips by path ("resources/Audio/QuibJump1.wav"), loaded at the first jump of each form.
  engine::fsm::FsmObject m_quib1JumpSfx;
  engine::fsm::FsmObject m_quib2JumpSfx;
  engine::fsm::FsmObject m_quib3JumpSfx;

  float startY = 0.0f;
  float targetY = 0.0f;
  bool releasedJump = false;

private:
  float ControllerY();
  engine::AudioClip m_loadedSfx[3];
  bool m_sfxLoaded[3] = {false, false, false};
  float m_lastY = 0.0f;
  int m_notRisingSteps = 0;
};

/// Falling: gravity on the hero's clock, walk speed by facing, the first form's float while Jump is
/// held, a late jump within 0.1 s of leaving ground, ledges and wall slides, and the landing.
class FallAction final : public QuibMovementAction {
public:
  static constexpr float COYOTE_TIME = 0.1f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;

  void PlayOrQueueFallLoop();
  void CheckInput();

  engine::fsm::FsmString m_fallLoopAnimClipName;
  engine::fsm::FsmArray<std::string> m_queueAnimationIfPlaying;
  engine::fsm::FsmFloat m_floatFallSpeed;
  std::string m_floatFallDescription =
      "Quib 1 can float down. Set the float speed here. Should be negative since Quib is moving down.";

private:
  float m_floatSpeed = -5.0f;
};

}  // namespace game
