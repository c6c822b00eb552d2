#pragma once

#include "enemies/core/npc_action.h"
#include "enemies/core/one_step_action.h"
#include "engine/fsm/action.h"

namespace game {

/// Sends one of two events with equal chance, from the game's seeded random source; an unset one
/// finishes instead.
class RandomAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmEvent random1Event;
  engine::fsm::FsmEvent random2Event;
};

class IncrementIntValue final : public PlainOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmInt intVariable;
};

class DecrementIntValue final : public PlainOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmInt intVariable;
};

/// Finishes once the enemy above the machine is there.
class WaitForParentInitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void DoUpdate() override;
};

/// Finishes once the level's universe has an active room.
class WaitForRoomInitializationAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnUpdate() override;
};

/// Falls under normal gravity and says every frame whether the enemy stands: "grounded" or "wait".
class WaitForIsGroundedAction final : public NpcAction {
public:
  static constexpr const char* _groundedEvent = "grounded";
  static constexpr const char* _waitEvent = "wait";

  void Fields(engine::FieldSink&) {}
  void DoUpdate() override;
  void OnFixedUpdate() override;
};

}  // namespace game
