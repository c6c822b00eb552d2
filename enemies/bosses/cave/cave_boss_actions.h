#pragma once

#include "enemies/bosses/cave/cave_boss_npc.h"
#include "enemies/core/npc_action.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// The cave boss's fight lives in its graph; these are the steps it is made of. Corners and stalactite
// points are room objects, handed to the graph's object variables by the boss's placement.

/// Base of the cave boss's actions: the enemy as the boss. An enemy of another class is one error naming
/// the graph and state, and the action finishes.
class CaveBossAction : public NpcAction {
public:
  /// The parent as the boss; null (after the error) when it is another kind of enemy or there is none.
  CaveBossNpc* caveBoss();

private:
  bool m_reportedWrongParent = false;
};

/// Hangs the boss's hit box and combat under its bulb (hits land on the glowing bulb), its second attack
/// area under its body, and lights the bulb in the room's darkness.
class CaveBossInitAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmString bulbTransformName;
  engine::fsm::FsmString bodyTransformName;
  engine::Ref<engine::SceneObject> bulbTransform;
  engine::Ref<engine::SceneObject> bodyTransform;
};

/// Flies the boss to a corner drawn at random (perhaps the one it is at), turned toward it, on the
/// physics step; arrives when one step covers what is left.
class CaveBossRepositionAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnFixedUpdate() override;

  engine::fsm::FsmFloat speed{4.0f};
  engine::fsm::FsmObject topLeft;
  engine::fsm::FsmObject topRight;
  engine::fsm::FsmObject bottomLeft;
  engine::fsm::FsmObject bottomRight;
  engine::fsm::FsmEvent finishedEvent;
  CaveBossNpc::Corner randomCorner = CaveBossNpc::Corner::none;

private:
  engine::Ref<engine::SceneObject> m_target;
};

/// Sends the event of the boss's corner; with none it sends nothing and stays.
class CurrentCornerAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent topLeftEvent;
  engine::fsm::FsmEvent topRightEvent;
  engine::fsm::FsmEvent bottomLeftEvent;
  engine::fsm::FsmEvent bottomRightEvent;
};

/// Base of the boss's one-step actions: the step on entering (`executeOnEnter`) and/or on leaving
/// (`executeOnExit`); the action ends on entering unless the step is still to come on the way out, and
/// with both flags clear it does nothing and stays.
class CaveBossStepAction : public CaveBossAction {
public:
  void OnEnter() override;
  void OnExit() override;

  engine::fsm::FsmEvent finishedEvent;
  engine::fsm::FsmBool executeOnEnter{true};
  engine::fsm::FsmBool executeOnExit{false};

protected:
  void StepFields(engine::FieldSink& f);
  /// Run on entering, before the step: finds what the step needs.
  virtual void Prepare(CaveBossNpc&) {}
  virtual void Step(CaveBossNpc& boss) = 0;
};

class SetCurrentCornerAction final : public CaveBossStepAction {
public:
  void Fields(engine::FieldSink& f);

  CaveBossNpc::Corner corner = CaveBossNpc::Corner::none;

protected:
  void Step(CaveBossNpc& boss) override;
};

/// Puts the boss on its corner at once; with none it stays where it is.
class PopToCurrentCornerAction final : public CaveBossStepAction {
public:
  void Fields(engine::FieldSink& f);

  engine::fsm::FsmObject topLeft;
  engine::fsm::FsmObject topRight;
  engine::fsm::FsmObject bottomLeft;
  engine::fsm::FsmObject bottomRight;

protected:
  void Step(CaveBossNpc& boss) override;
};

/// Moves the boss's root to where a bone of its art is (the body, after a clip has carried it away).
class PopPositionToBodyAction final : public CaveBossStepAction {
public:
  void Fields(engine::FieldSink& f);

  engine::fsm::FsmString transformName;
  engine::Ref<engine::SceneObject> body;

protected:
  void Prepare(CaveBossNpc& boss) override;
  void Step(CaveBossNpc& boss) override;
};

/// After `delay`, fires `projectileCount` fresh shots spread evenly over `coneAngle` about the direction
/// bone's right axis, from the spawn bone.
class CaveBossFanProjectileAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat projectileSpeed;
  engine::fsm::FsmObject projectileTemplate;
  engine::fsm::FsmInt projectileCount{3};
  engine::fsm::FsmFloat coneAngle{20.0f};
  engine::fsm::FsmString spawnPointBone;
  engine::fsm::FsmString projectileDirectionBone;
  engine::fsm::FsmFloat delay;
  engine::fsm::FsmEvent finishedEvent;
  engine::Ref<engine::SceneObject> spawnPoint;
  engine::Ref<engine::SceneObject> projectileDirectionTransform;
  float startTime = 0.0f;

private:
  void Fire(CaveBossNpc& boss);
};

/// Starts the warning and fall of every hanging stalactite.
class StalactiteFallAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Sets, or fades on the game clock to, how dark the room's darkness is.
class SetDarknessAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat targetAlpha;
  engine::fsm::FsmBool doFade{false};
  engine::fsm::FsmFloat duration{1.0f};
  engine::fsm::FsmEvent finishedEvent;
  float elapsedTime = 0.0f;
  float increment = 0.0f;

private:
  bool m_fading = false;
};

/// Phase 1 while health is above half, phase 2 from half down.
class CheckCavesBossPhaseAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent phase1Event;
  engine::fsm::FsmEvent phase2Event;
};

/// Yes only at exactly half health: the hit that starts the second half.
class IsCaveBossHealthHalvedAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

/// Counts one attack of the second half; stays, so a test in the same state chooses what follows.
class IncrementCaveBossAttackCountAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Yes when the attack count is a multiple of three, the first (0) included.
class IsCaveBoss3rdAttackAction final : public CaveBossAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

/// No while any minion is still fighting; yes when every one is dying or there are none.
class AreCaveBossMinionsDeadAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent yesEvent;
  engine::fsm::FsmEvent noEvent;
};

}  // namespace game
