#pragma once

#include <string>
#include <vector>

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The hero standing: snaps to the ground, plays the idle clip (after the clips that must end first),
/// carries a velocity shift, and turns input into the ground events.
class IdleAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;

  void PlayOrQueueIdleAnimation();
  void CheckInput();

  engine::fsm::FsmString m_idleClipName;
  engine::fsm::FsmArray<std::string> m_queueIfPlayingClips;
};

/// The hero walking or running by facing; finishes when the direction is let go on ground, sends
/// "falling" off an edge. The forced walk reuses its entry and replaces the rest.
class WalkAction : public QuibMovementAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;

  void ProcessInput();

private:
  void PlayWalkOrRun();
};

}  // namespace game
