#pragma once

#include <string>

#include "enemies/core/npc.h"
#include "enemies/core/npc_action.h"
#include "enemies/core/npc_parameters.h"
#include "engine/fsm/value.h"

namespace game {

/// The nox bubble: an enemy whose placement may set the diagonal it starts drifting along.
class NoxBubbleNpc final : public Npc {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
};

/// Drifts diagonally at the stat speed and bounces off terrain and the active room's edges, at most once
/// a frame and the horizontal side first, so a corner takes two frames. Each bounce plays `bounceClip`,
/// then a random idle clip follows. Leaving the state reverses the direction; the action keeps it for
/// as long as the graph lives, across states and respawns.
class NoxBubbleAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  /// The direction's unit vector from the axes of the machine's owner (zero for none).
  engine::Vec2 DirectionVector(DiagonalDirection d);

  DiagonalDirection startingDirection = DiagonalDirection::bottomRight;
  engine::fsm::FsmString bounceClip{std::string("bounce")};
  engine::fsm::FsmArray<std::string> idleClips;
  DiagonalDirection currentDirection = DiagonalDirection::none;
  bool isPlayingBounceAnim = false;

private:
  /// The direction after this frame's bounce, or the same one without a bounce.
  DiagonalDirection Bounced(DiagonalDirection d);
  void PlayIdle();
};

}  // namespace game
