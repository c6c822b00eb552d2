#pragma once

#include "enemies/core/npc_action.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
}

namespace game {

// The lava boss: an ordinary enemy whose fight lives in its graph. It rains meteors over a span of its
// arena, drops push blocks at either side and changes its attacks at half health.

/// Sends `phase1Event` while the boss's health is above half its maximum, `phase2Event` at half or
/// below; finishes when the event to send is unset.
class CheckLavaBossPhaseAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent phase1Event;
  engine::fsm::FsmEvent phase2Event;
};

/// Starts a meteor shower on the boss and finishes at once: after `delay` seconds of game time a meteor
/// every `interval` seconds while `duration` lasts (with the defaults six, at 0, 0.9 … 4.5 s), each at a
/// random x between the bounds, at `spawnHeight`'s y. The shower belongs to the boss, so it runs its
/// course after the state is left and a second one overlaps it. An interval of 0 or less spawns one
/// meteor, with a warning: the shower would otherwise spawn meteors forever within one frame.
class LavaBossMeteorAttackAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject meteorTemplate;
  engine::fsm::FsmFloat delay{2.0f};
  engine::fsm::FsmFloat interval{0.9f};
  engine::fsm::FsmFloat duration{5.0f};
  engine::fsm::FsmObject leftBound;
  engine::fsm::FsmObject rightBound;
  engine::fsm::FsmObject spawnHeight;
};

/// Drops one push block at the left or the right bound, with equal odds, at `spawnHeight`'s y; finishes.
class LavaBossSpawnPushBlockAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject pushBlockTemplate;
  engine::fsm::FsmObject leftBound;
  engine::fsm::FsmObject rightBound;
  engine::fsm::FsmObject spawnHeight;
};

}  // namespace game
