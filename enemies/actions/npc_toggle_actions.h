#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "enemies/core/one_step_action.h"

namespace game {

// One-step actions that switch a part of the enemy for as long as their state lasts, or for good.

/// Touching the enemy does not hurt the hero while the state lasts (it counts as spawning).
class NpcDisableAttack final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnExit() override;
};

/// Base of the actions that switch one part of the enemy on entry (`enable`) and, with `resetOnExit`, put
/// back on exit what the part was before.
class NpcSwitchPartAction : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  bool enable = true;
  bool resetOnExit = false;

protected:
  /// Whether the part is on now; false when the enemy has no such part (then nothing is written).
  virtual bool ReadPart(bool& enabled) = 0;
  virtual void WritePart(bool enabled) = 0;

private:
  bool m_wasEnabled = false;
};

/// Switches the enemy's combat controller.
class NpcEnableAttackAction final : public NpcSwitchPartAction {
protected:
  bool ReadPart(bool& enabled) override;
  void WritePart(bool enabled) override;
};

/// Switches the enemy's hit box collider.
class NpcEnableHitboxAction final : public NpcSwitchPartAction {
protected:
  bool ReadPart(bool& enabled) override;
  void WritePart(bool enabled) override;
};

/// Freezes the enemy's art while the state lasts.
class NpcStunnedAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnExit() override;
};

class NpcBounceableAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmBool m_setBounceable;
};

/// Whether this enemy hurts a hero who lands on it. Only this enemy: the stat record is shared by every
/// enemy of its id and stays as it is.
class NpcSetSpikey final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  bool isSpikey = true;
};

/// Gives the object named `transformName` below the enemy root an attack collider that hurts the hero.
/// One per object: a collider already there (added on an earlier entry or a respawn) is kept.
class NpcAddAttackColliderAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmString transformName;
};

/// Lets the hero push the enemy like a block while the state lasts (a stunned spikey enemy): the
/// `PushBlock` on the enemy root is enabled on entry and disabled on exit.
class SpikeyStunnablePushOn final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnExit() override;

private:
  void SetPushable(bool pushable);
};

}  // namespace game
