#pragma once

#include <string>

#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// Announces `m_eventIdToFire` as an IdEvent: on entry, or when the state is left with `executeOnExit`.
/// It finishes on entry either way. An empty id is no id and is not announced: it would wake every wait
/// whose own id is unset.
class EventIdAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_eventIdToFire", m_eventIdToFire);
    f.Add("executeOnExit", m_executeOnExit);
  }
  void OnEnter() override;
  void OnExit() override;

private:
  void Raise();

  engine::fsm::FsmString m_eventIdToFire;
  bool m_executeOnExit = false;
};

/// Gives the hero `m_quantity` of `m_itemIdToGive` (not a purchase), then finishes.
class GiveItemAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_itemIdToGive", m_itemIdToGive);
    f.Add("m_quantity", m_quantity);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_itemIdToGive;
  engine::fsm::FsmInt m_quantity;
};

/// Writes the save slot without telling the player, then finishes.
class InvisibleSaveAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Evolves the hero one form, then finishes.
class LevelQuib final : public ScriptedAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Grants the hero the ability `m_abilityId`, then finishes; an empty id is refused with a warning.
class UnlockAbilityAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_abilityId", m_abilityId); }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_abilityId;
};

/// Marks the town building `m_buildingIdToRepair` repaired in the save, then finishes. Sends no event.
class RepairBuildingAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_buildingIdToRepair", m_buildingIdToRepair); }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_buildingIdToRepair;
};

}  // namespace game
