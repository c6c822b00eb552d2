#pragma once

#include "enemies/core/npc_action.h"
#include "engine/fsm/variable.h"

namespace game {

/// The beetle's patrol: true when the enemy stands on ground and, on the side it faces, the ground ends
/// under its front edge or a wall touches it.
bool BeetleReachedBoundary(NpcAction& action);

/// Kept for graphs that name it: it does nothing and never finishes.
class BeetleBrowAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
};

/// Walks at the enemy's stat speed and turns back at walls and ledges by flipping its facing flag. At a
/// turn only the part of the velocity across the controller's up axis reverses, so a fall in progress
/// goes on.
class BeetleBrowMoveAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_clipName;
};

/// The beetle walk for enemies that turn by rotating half round about their up axis: the front is the
/// enemy's right axis, so no facing flag is kept.
class NewBeetleBrowMoveAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;
  void OnExit() override;
};

}  // namespace game
