#pragma once

#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "world/story/scripted_action.h"

namespace game {

class EnemyDiedEvent;
class IdEvent;
class InventoryEvent;
class QuibDeathEvent;
class QuibStats;
class RoomChangeEvent;

/// Waits `m_waitSeconds` of game time, not counting paused frames, then sends `m_finishedEvent`, or
/// finishes when that is unset. A missing time completes at once. With `preserveTimeUntilCompleted` the
/// time waited carries over when the state is left and entered again, until the wait completes once.
/// Without a gameplay manager nothing counts as paused.
class GenericWaitAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_waitSeconds", m_waitSeconds);
    f.Add("m_finishedEvent", m_finishedEvent);
    f.Add("elapsedTime", m_elapsedTime);
    f.Add("preserveTimeUntilCompleted", m_preserveTimeUntilCompleted);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Complete();

  engine::fsm::FsmFloat m_waitSeconds;
  engine::fsm::FsmEvent m_finishedEvent;
  float m_elapsedTime = 0.0f;
  bool m_preserveTimeUntilCompleted = false;
};

/// Finishes after `m_quantityRequired` deaths of enemies with the id `m_enemyId`, in any letter case.
/// The id variable is rewritten in lower case on entry, so the graph reads it that way afterwards.
class WaitForEnemyKills final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_enemyId", m_enemyId);
    f.Add("m_quantityRequired", m_quantityRequired);
  }
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleEnemyDied(const EnemyDiedEvent& e);

  engine::fsm::FsmString m_enemyId;
  engine::fsm::FsmInt m_quantityRequired;
  int m_killCount = 0;
};

/// This action will finish and optionally fire a transition when this event id is heard (compared
/// exactly; nothing is heard while the id is unset). The transition allows exiting a state early; if it
/// is not set, this action will only finish. Finish immediately: do not hold up a state, but allow
/// exiting a state early; the action then finishes on entry and keeps listening while its state is
/// active, sending the transition on every later match, so a transition should be set.
class WaitForEventAction final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_eventId", m_eventId);
    f.Add("m_transitionToFire", m_transitionToFire);
    f.Add("m_finishImmediately", m_finishImmediately);
  }
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleIdEvent(const IdEvent& e);

  engine::fsm::FsmString m_eventId;
  engine::fsm::FsmEvent m_transitionToFire;
  engine::fsm::FsmBool m_finishImmediately;
};

/// Finishes when the hero's death starts.
class WaitForQuibDeath final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleQuibDeath(const QuibDeathEvent& e);
};

/// Finishes in the first frame in which the hero, the universe and an active room all exist: the point
/// from which a level's script may act on them.
class WaitForQuibInit final : public ScriptedAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override { Check(); }
  void OnUpdate() override { Check(); }

private:
  void Check();
};

/// Finishes once the hero's form is `m_level`: at once when it already is, else at the change that makes
/// it so. Without a hero it warns and keeps waiting.
class WaitForQuibLevel final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_level", m_level); }
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleLevelChanged();
  void Unsubscribe();

  engine::fsm::FsmInt m_level;
  engine::Ref<QuibStats> m_stats;
};

/// Finishes when the hero enters the room named by zone, section and room, compared in lower case.
class WaitForRoomAction final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_zoneName", m_zoneName);
    f.Add("m_sectionName", m_sectionName);
    f.Add("m_roomName", m_roomName);
  }
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleRoomChange(const RoomChangeEvent& e);

  engine::fsm::FsmString m_zoneName;
  engine::fsm::FsmString m_sectionName;
  engine::fsm::FsmString m_roomName;
};

/// Finishes after the hero has gained `m_itemIdToCheck` `m_quantity` times, one per gain whatever its
/// size. Losing items (spending coins, the rollback at a death) counts nothing.
class WaitToGetItem final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_quantity", m_quantity);
    f.Add("m_itemIdToCheck", m_itemIdToCheck);
  }
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleInventory(const InventoryEvent& e);

  engine::fsm::FsmInt m_quantity;
  engine::fsm::FsmString m_itemIdToCheck;
  int m_quantityGotten = 0;
};

}  // namespace game
