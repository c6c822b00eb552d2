#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/fsm/value.h"

namespace game {

// The musty bat flies back and forth at its stat speed with a gentle bob, along the machine's int
// "movementDirection" (+1 right, -1 left), and turns at a wall ahead of it.

/// Takes the direction from the way the placement mirrored the enemy and shows the art that way.
class MustyBatInitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Flies and bobs (0.5 sin t of vertical speed), playing one random clip after another, and turns when
/// a wall touches it on the side it flies towards (once: after the turn that wall is behind it).
class MustyBatMovementAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmArray<std::string> m_clipNames;
  float m_elapsedAnimationTime = 0.0f;
  float m_totalAnimationTime = 0.0f;
  float m_time = 0.0f;

private:
  void NextClip();
};

/// Nothing of its own: the bat dies through the enemy's common death. In a graph it never finishes.
class MustyBatDeathAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
};

}  // namespace game
