#pragma once

#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// Lets a script branch on what the player holds. FINISHED if the player has the items. 'fail' if the
/// player fails the check: the action then stays unfinished, so the graph must bind "fail". Without an
/// inventory nothing is held.
class ItemQuantityCheck final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_quantity", m_quantity);
    f.Add("m_itemIdToCheck", m_itemIdToCheck);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmInt m_quantity;
  engine::fsm::FsmString m_itemIdToCheck;
};

/// 'yes' if the building id is repaired. 'no' if the building id is still wrecked, the id is empty or
/// the save keeps no repaired buildings; then finishes.
class RepairedCheck : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_buildingIdToCheck", m_buildingIdToCheck); }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_buildingIdToCheck;
};

/// The same test as RepairedCheck, under the name the town's "all switches on" graphs use.
class RequireAllOnAction final : public RepairedCheck {};

/// 'yes' villager id is rescued (found in this level, or in any saved level record). 'no' if still
/// missing, or for an empty id; then finishes.
class VillagerRescuedCheck final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_villagerIdToCheck", m_villagerIdToCheck); }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_villagerIdToCheck;
};

/// Fires 'yes' if all PermaUpgrades have been purchased. 'no' otherwise, also without an inventory;
/// then finishes.
class HasAllUpgradesCheck final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// A placeholder the graphs use to mark where an item will be required; it reads nothing and finishes in
/// its first frame.
class RequireItemAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_itemId", m_itemId); }
  void OnUpdate() override { Finish(); }

private:
  engine::fsm::FsmString m_itemId;
};

}  // namespace game
