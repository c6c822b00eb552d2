#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
#include "engine/fsm/action.h"
#include "engine/fsm/value.h"
#include "world/contracts/i_loot_items.h"

namespace game {

/// The loot the tally reveals, shared by every tally action of the engine: the icon placements in reveal
/// order, the consumables found (each revealed once a unit) and the equipment found. Nothing in the game
/// fills them yet.
struct TallyLoot {
  std::vector<engine::Ref<IIconPlacement>> icons;
  std::vector<std::shared_ptr<ILootConsumable>> unidentifiedConsumables;
  std::vector<std::shared_ptr<ILootItem>> unidentifiedEquipment;
};

/// The base of the tally's loot actions: the engine's shared loot lists.
class TallyFsmAction : public engine::fsm::Action {
public:
  static TallyLoot& loot();
};

/// Reveals the level's loot one item at a time on the frame clock: item n shows its icon in the n-th
/// placement, with a copy of the reveal effect half a unit in front of it for 5 s, once n reveal times
/// have passed (the first at once). A
/// reveal takes the single-item limit, or the all-items limit shared out when that is shorter. Finishes
/// once every item is revealed, and at once when there is none. An item without a placement still
/// counts; it only shows nowhere.
class TallyIdentifyLootAction final : public TallyFsmAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;

private:
  /// The n-th item: the consumables unit by unit in order, then the equipment.
  const ILootItem* ItemAt(int n) const;
  void Reveal(int n);
  /// The effect to copy over a revealed icon: a scene object or a template file; null for none.
  engine::SceneObject* RevealEffect() const;

  engine::fsm::FsmObject m_revealEffectTemplate;
  float m_maxAllItemsRevealTime = 2.0f;
  float m_maxSingleItemRevealTime = 1.0f;
  int m_itemQuantity = 0;
  int m_counter = 0;
  float m_elapsedTime = 0.0f;
  float m_timePerReveal = 0.0f;
};

}  // namespace game
