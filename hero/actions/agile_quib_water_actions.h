#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/actions/strike_hits.h"

namespace engine {
class FieldSink;
}

namespace game {

class QuibLevelChangeEvent;

/// A sound field of the graph: a resource path, loaded at its first play (graphs are read without
/// resources).
struct WaterSfx {
  engine::fsm::FsmObject path;
  engine::AudioClip clip;
  bool loaded = false;
  void Play();
};

/// Base of the Agile form's water states: he swims freely. They steer the velocity every frame (no
/// physics-step work), hear the form changes while they run (to the Bruiser "waterExit", to the first
/// form "level") and share the strokes, the water gravity and the leap out at the surface.
class AgileQuibWaterBaseAction : public QuibMovementAction, public Trackable {
public:
  static constexpr float _accelerationConstant = 25.0f;   // most change of vx per game second
  static constexpr float _speedModifier = 0.66f;          // swim speed as a share of the walk speed
  static constexpr float _jumpAcceleration = 8.0f;        // one stroke's push up, also the rising cap
  static constexpr float JUMP_OUT_HEIGHT = 1.5f;
  static constexpr int WATER_MASK = 1 << 4;

  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  void HandleQuibLevelChange(const QuibLevelChangeEvent& e);
  /// At level 2 true; at 3 "waterExit" and at 1 "level", and false.
  bool LevelCheck();
  void MoveTowardsVelocity(engine::Vec2 desired);
  engine::Vec2 targetVelocity();
  /// His head is at the surface: a ray down from the top of his box, as long as his height, meets the
  /// water's trigger.
  bool atWaterLine();
  bool canJump();
  void Jump();
  void ApplyWaterGravity();

  bool listening() const { return m_listening; }

protected:
  /// One stroke: the sound, the stroke clip unless one is early in its play, and 8 up.
  void Stroke(const engine::fsm::FsmString& strokeClip, WaterSfx& sfx);

  bool m_strokePlaying = false;
  float m_nextClipChange = 0.0f;   // game time

private:
  void StopListening();
  bool m_listening = false;
};

/// Floating still; a stroke on Jump, a punch on Action, done when a direction is held.
class AgileQuibWaterIdle final : public AgileQuibWaterBaseAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_swimIdleClipName;
  engine::fsm::FsmString m_swimFastClipName;
  WaterSfx m_swimWadeSfx;
};

/// Swimming with a direction held; Run doubles the speed and the swimming loop's pace.
class AgileQuibWaterSwim final : public AgileQuibWaterBaseAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_swimFastClipName;
  engine::fsm::FsmString m_swimSlowClipName;
  WaterSfx m_swimWadeSfx;
};

/// A punch under water, with the strikes' hit rules.
class AgileQuibWaterPunch final : public AgileQuibWaterBaseAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_swimPunchClipName;
  engine::fsm::FsmFloat m_cancelTime;
  WaterSfx m_punchSfx;

  StrikeHits hits;
  float cancelTime = 0.0f;   // game times
  float endTime = 0.0f;
};

/// Knocked back in the water: the sideways push fades from 7.7343755 to 0 over the hit clip.
class AgileQuibWaterGetHitAction final : public AgileQuibWaterBaseAction {
public:
  static constexpr float INITIAL_HORIZONTAL_SPEED = 7.7343755f;

  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;

  int direction() const { return m_direction; }

private:
  float m_elapsed = 0.0f;
  float m_total = 0.0f;
  int m_direction = 1;
};

}  // namespace game
