#pragma once

#include <cstdint>

#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvAudioSource;
class PauseEvent;

/// Sliding down the wall the hero faces. Each frame the velocity holds the wall and slides: like a free
/// fall without "slowWallSlide", at most half of gravity with it, and not at all while the player holds
/// toward the wall (the cling). While input is allowed: Action strikes or slams, Jump wall-jumps, holding
/// away long enough lets go, and Down detaches at the next physics step. Standing ends it with "landed";
/// losing the wall finishes it.
class WallSlideAction final : public QuibMovementAction, public Trackable {
public:
  /// The speed into the wall that keeps the probes touching it.
  static constexpr float WALL_HOLD_SPEED = 0.0506f;
  /// How far a detach moves the hero off the wall, so the probes no longer reach it.
  static constexpr float DETACH_DISTANCE = 0.15f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  /// The slide sound plays; false without one.
  bool audioPlaying();
  /// Plays or pauses the slide sound, only when that changes something.
  void SetAudioPlaying(bool playing);
  void OnPause(const PauseEvent& e);

  engine::fsm::FsmString m_wallSlideAnimClipName;
  engine::fsm::FsmFloat m_stopSlidingInputLength{0.25f};
  engine::fsm::FsmObject m_slideSfx;   // the hero root, whose OvAudioSource loops the slide

private:
  void SlideVelocity();
  void CheckInput();
  void SetSlidingVariable(bool sliding);
  /// The clean-up both ways out of the state share.
  void LeaveWall();
  OvAudioSource* SlideSound();
  bool AwayHeld() const;

  std::int64_t m_enterFrame = 0;
  float m_awayTime = 0.0f;
  bool m_facingRightAtEntry = true;   // true: the wall is on the right
  bool m_detachNextFixedUpdate = false;
  bool m_listening = false;
};

}  // namespace game
