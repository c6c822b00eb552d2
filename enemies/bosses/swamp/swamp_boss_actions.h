#pragma once

#include "enemies/bosses/swamp/swamp_boss_action.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
}

namespace game {

/// "yesEvent" when the boss's spin in use is its clockwise path, else "noEvent".
class SpawmBossPhase1DidSpinClockwiseAction final : public SwampBossPhase1Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

/// "yesEvent" when the boss has touched the hero since the flag was last cleared, else "noEvent".
class DidSwampBossHitQuibAction final : public SwampBossPhase1Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

class ResetSwampBossHitQuibAction final : public SwampBossPhase1Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// One hit on the eye; the hit from 1 ends the boss, with the hero's rewards. Its health is not touched.
class SwampBossEyeTakeDamageAction final : public SwampBossPhase1Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Sends the event of the eye's health: 1, 2, or any other value (the third), set or not.
class SwampBossIsEyeHealthCompareAction final : public SwampBossPhase1Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent health1Event;
  engine::fsm::FsmEvent health2Event;
  engine::fsm::FsmEvent health3Event;
};

/// The knock-back and drop shared by the hit and the stun: the boss slides `localKnockBackDistance`
/// along its local x at `localKnockBackSpeed` while it falls to `localYPosition`.
class SwampBossKnockBack : public NpcAction {
public:
  void OnFixedUpdate() override;
  void OnExit() override;

  engine::fsm::FsmFloat localYPosition{-6.0f};
  engine::fsm::FsmFloat localKnockBackDistance{6.0f};
  engine::fsm::FsmFloat localKnockBackSpeed{6.0f};
  engine::fsm::FsmBool left{false};
  float startingLocalX = 0.0f;
  bool reachedKnockbackDistance = false;
  bool reachedSurfaceDistance = false;

protected:
  void KnockBackFields(engine::FieldSink& f);
  void Begin();
  float direction() const { return left.Get() ? -1.0f : 1.0f; }
  /// The boss's gravity this step; the stun lets it stop at the surface.
  virtual float gravityScale() const { return 1.0f; }
  virtual bool keepsFallingSpeedAtSurface() const { return false; }
  virtual void Done() { Finish(); }
};

/// Knocked back along `left` and dropped to its surface height. A wall nearer than the set distance plus
/// half of `beastModeSize` shortens the distance, for this and every later entry.
class SwampBossGetHitAction final : public SwampBossKnockBack {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmFloat beastModeSize{8.0f};
};

/// The same motion without the wall test, with its own gravity; ends with `finishedEvent`.
class SwampBossStunnedAction final : public SwampBossKnockBack {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmFloat gravityModifier{1.0f};
  engine::fsm::FsmEvent finishedEvent;

protected:
  float gravityScale() const override { return gravityModifier.Get(); }
  bool keepsFallingSpeedAtSurface() const override { return true; }
  void Done() override { End(finishedEvent); }
};

/// Puts the boss at local height `localY`, at once or, with `smoothen`, easing there by the frame delta.
class SwampBossSetLocalYPositionAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat localY;
  engine::fsm::FsmBool smoothen{false};
};

/// Grows the boss's local scale to `newScale` over `duration` seconds.
class SwampBossGrowAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmVector3 newScale;
  engine::fsm::FsmFloat duration;
  float incX = 0.0f;
  float incY = 0.0f;
  float incZ = 0.0f;
  float elapsedTime = 0.0f;
};

/// Runs straight at `speed` until the controller hits something on that side.
class SwampBossStraightRun : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnFixedUpdate() override;
  void OnExit() override;

  engine::fsm::FsmFloat speed{10.0f};

protected:
  explicit SwampBossStraightRun(bool toLeft) : m_toLeft(toLeft) {}

private:
  bool m_toLeft;
};

class SwampBossMoveLeft final : public SwampBossStraightRun {
public:
  SwampBossMoveLeft() : SwampBossStraightRun(true) {}
};

class SwampBossMoveRight final : public SwampBossStraightRun {
public:
  SwampBossMoveRight() : SwampBossStraightRun(false) {}
};

/// Sets the sizes of the boss's controller box, hit box and unarmed attack box (z 0), for its grown form.
class SetSwampBossHitboxesAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmVector2 characterControllerSize;
  engine::fsm::FsmVector2 hitboxSize;
  engine::fsm::FsmVector2 attackColliderSize;
};

}  // namespace game
