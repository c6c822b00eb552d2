#pragma once

#include "framework/events/delegate.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

class LevelEndReachedEvent;

/// The level's exit walk: takes the hero out of the player's hands and walks him at his walk speed
/// toward the first warp point of the open scenes until he has passed its x (or gone `m_walkDistance`,
/// when that is above 0). Gravity is added on the engine's frame time, sideways too. It reads the hero
/// through Quib::instance(), so a level graph may run it as well as his own machine.
///
/// The input block is given back at the exit unless the level's end was raised during the walk: a walk
/// that stopped at its distance, or past a warp that had already fired, must not leave the player
/// without control, while the level's end keeps the hero out of his hands as it should.
class WalkToWarpAction final : public QuibMovementAction, public Trackable {
public:
  static constexpr const char* _inputKey = "__walkToWarpInputKey";

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmFloat m_walkDistance;

private:
  void OnLevelEnd(const LevelEndReachedEvent&);
  void StopListening();

  float m_warpXPosition = 0.0f;
  float m_quibStartXPosition = 0.0f;
  bool m_blockedInput = false;
  bool m_listening = false;
  bool m_levelEnded = false;
};

}  // namespace game
