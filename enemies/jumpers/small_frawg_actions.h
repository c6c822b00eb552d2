#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec3.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
}

namespace game {

// The small frawg's hop cycle, over the slime's variables. Unlike the slime it integrates all of gravity
// on the game clock, hops the way it faces, turns at walls while it waits and sends "falling" when the
// ground goes from under it.

/// Waits "idleDuration" on the ground, turning about every frame a wall touches its front.
class SmallFrawgIdleAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Plays "jumpAnticipation" through once.
class SmallFrawgJumpAnticipationAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Rises from "initialJumpVelocity", its x turned to the frawg's front, until the climb is spent.
class SmallFrawgJumpAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  engine::Vec3 m_velocity{};
};

/// Keeps falling through the "jumpApex" clip.
class SmallFrawgJumpApexAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
  engine::Vec3 m_velocity{};
};

/// Falls until there is ground below.
class SmallFrawgFallAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  engine::Vec3 m_velocity{};
};

/// Plays "land" on the game clock; sends "falling" should the ground go meanwhile.
class SmallFrawgLandAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Flashes red and finishes; the death completes when the state is left.
class SmallFrawgDeathAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;

  engine::fsm::FsmString m_clipName;   // kept for graphs that name it; the death plays no clip itself

private:
  bool m_completed = false;
};

}  // namespace game
