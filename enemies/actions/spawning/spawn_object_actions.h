#pragma once

#include "enemies/core/npc_action.h"

namespace game {

// One-step spawners of level objects and plain scene objects. Each finishes on enter; a template or
// spawn point that gives nothing is one error naming the field, and nothing is made.

/// A level object from `template` at the spawn point (default: the enemy root's parent), taken from the
/// pool when `m_useObjectPool` says so (only for objects that go back to it themselves: shots), put under
/// the spawn point and started with no placement parameters.
class NpcSpawnDoodadAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmObject template_;
  engine::fsm::FsmObject spawnPoint;
  engine::fsm::FsmBool m_useObjectPool;
};

/// A copy of `template` under the spawn point (default: the enemy root's parent), moved to the enemy.
class NpcSpawnSceneObjectAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmObject template_;
  engine::fsm::FsmObject spawnPoint;
};

/// A level object from `template` at `spawnPoint`'s own position, under it, started with no parameters.
class SpawnDoodadAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmObject template_;
  engine::fsm::FsmObject spawnPoint;
};

/// A copy of `template` on `attachPoint`, unless something is attached there already: any direct child
/// that is itself active counts, so a copy that was switched off is replaced.
class AttachTemplateAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmObject template_;
  engine::fsm::FsmObject attachPoint;
};

}  // namespace game
