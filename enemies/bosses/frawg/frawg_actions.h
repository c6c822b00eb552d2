#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class HitBox;
class IDoodad;

// The Frawg boss: an ordinary enemy whose fight lives in its graph. The actions share the turn through the
// machine's named variables, so a state can be re-entered and carry on where the last entry left off.

/// Base of the Frawg's actions: the turn's variables by name, and the tongue bone once a hit area hangs
/// below it (per action: the attack's and the stun's areas are their own).
class FrawgAction : public NpcAction {
public:
  engine::Vec2 frawgVelocity();
  void SetFrawgVelocity(engine::Vec2 value);
  int jumps();
  void SetJumps(int value);
  int jumpsPerTurn();
  void SetJumpsPerTurn(int value);
  bool movingRight();
  void SetMovingRight(bool value);

  /// The machine's float `name`; 0 when the graph lacks it.
  float ReadFloat(const char* name);
  void WriteFloat(const char* name, float value);
  /// Current over maximum health; 1 without a health controller.
  float healthFraction();
  /// At or below the graph's "phase2Health": the hopping clips play.
  bool hopping();

  engine::Ref<engine::SceneObject> tongueHitbox;

protected:
  /// The first "tongueHitbox" bone of the art with a new child `name` at its origin, or null without the bone.
  engine::SceneObject* AttachToTongue(const char* name);
  /// Destroys every child of the tongue bone and forgets the bone.
  void DetachFromTongue();
};

/// Hides the boss's own hit box (hits come through the stunned tongue) and plays the idle clip through.
class FrawgIdleAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString m_idleClipName;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Faces the turn's way and crouches for the next jump.
class FrawgJumpAnticipationAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;

private:
  void Face();
};

/// Takes off toward the turn's next landing point and rises to the apex.
class FrawgJumpUpAction final : public FrawgAction {
public:
  /// How far inside the room's edges the turn's first and last landing points lie.
  static constexpr float BOUNDS_INSET = 4.0f;
  static constexpr float MIN_SPEED = 0.001f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmInt m_jumpsPhase1;
  engine::fsm::FsmInt m_jumpsPhase2;
  engine::fsm::FsmInt m_jumpsPhase3;
  engine::fsm::FsmFloat m_speedPhase1;
  engine::fsm::FsmFloat m_speedPhase2;
  engine::fsm::FsmFloat m_speedPhase3;
  engine::fsm::FsmFloat m_phase2Health;
  engine::fsm::FsmFloat m_phase3Health;

private:
  /// The phase's jump count; below 1 it is taken as 1 (a count of 0 would put the landing point at
  /// infinity), with one warning per entry.
  int JumpCount(const engine::fsm::FsmInt& count, const char* field);
};

/// Falls under gravity until there is ground below.
class FrawgFallAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
};

/// Lands; then jumps again, or ends the turn facing the hero with "doneJumping".
class FrawgLandAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Lashes the tongue; a catch sends "attackSuccess", running out of time is the miss.
class FrawgAttackAction final : public FrawgAction {
public:
  static constexpr float TONGUE_RADIUS = 0.75f;

  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

private:
  void OnTongueHit(HitBox& box);
};

/// Plays the catch.
class FrawgAttackSuccessAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString attackSuccessClipName;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Plays the miss.
class FrawgAttackFailAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Pulls the tongue back in; an interrupted retraction resumes with the time it had left.
class FrawgTongueAction final : public FrawgAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Lies stunned with the tongue out, which takes the hits; an interrupted stun resumes with its time left.
class FrawgStunAction final : public FrawgAction, public Trackable {
public:
  static constexpr float FRESH_STUN = 5.0f;
  static constexpr float TONGUE_RADIUS = 1.0f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString getHitClipName;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;

private:
  void OnTongueHit(IDoodad* attacker, float damage);
};

/// Flashes, sounds and goes back to the state it came from.
class FrawgGetHitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Stops and plays the death clip through; the death completes when the state is left.
class FrawgDeathAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString deathClipName;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;

private:
  bool m_completed = false;
};

}  // namespace game
