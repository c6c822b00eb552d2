#pragma once

#include "enemies/bosses/swamp/swamp_boss_action.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

class WaypointManager;

/// Which of the boss's paths a path action runs.
enum class SwampBossPath { clockwise, counterClockwise, leftNormal, rightNormal, rightBeast };

/// Runs one of the boss's paths: a path already playing plays on, any other starts from its first point
/// (the boss warps there). The path's end stops it and ends the action; leaving the state stops it too.
/// A Trackable, so a path that outlives the machine never calls back into it.
class SwampBossPathAction : public SwampBossPhase1Action, public Trackable {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmEvent finishedEvent;

protected:
  explicit SwampBossPathAction(SwampBossPath which) : m_which(which) {}

private:
  void OnPathFinished();
  void StopListening();

  SwampBossPath m_which;
  engine::Ref<WaypointManager> m_path;
};

/// Spins clockwise; the path becomes the boss's `activePath`.
class SwampBossPhase1SpinClockwiseAction final : public SwampBossPathAction {
public:
  SwampBossPhase1SpinClockwiseAction() : SwampBossPathAction(SwampBossPath::clockwise) {}
};

/// Spins counter-clockwise; the path becomes the boss's `activePath`.
class SwampBossPhase1SpinCounterClockwiseAction final : public SwampBossPathAction {
public:
  SwampBossPhase1SpinCounterClockwiseAction() : SwampBossPathAction(SwampBossPath::counterClockwise) {}
};

class SwampBossNormalModeMoveLeft final : public SwampBossPathAction {
public:
  SwampBossNormalModeMoveLeft() : SwampBossPathAction(SwampBossPath::leftNormal) {}
};

class SwampBossNormalModeMoveRight final : public SwampBossPathAction {
public:
  SwampBossNormalModeMoveRight() : SwampBossPathAction(SwampBossPath::rightNormal) {}
};

class SwampBossBeastModeMoveRight final : public SwampBossPathAction {
public:
  SwampBossBeastModeMoveRight() : SwampBossPathAction(SwampBossPath::rightBeast) {}
};

}  // namespace game
