/*
 * Reveals the unidentified loot one unit after another, loading each icon into its placement and
 * putting an effect by it. OnEnter counts the units and sets the pace, OnUpdate decides when the
 * next is due, and Reveal shows it. The running number is both the index into the icons and the
 * input to ItemAt, so the shared loot lists must keep their order and quantities until the action
 * finishes.
 */
#include "world/story/tally_identify_loot_action.h"

#include <algorithm>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

TallyLoot& TallyFsmAction::loot() { return engine::Engine::Current().Service<TallyLoot>(); }

void TallyIdentifyLootAction::Fields(engine::FieldSink& f) {
  f.Add("m_revealEffectTemplate", m_revealEffectTemplate);
  f.Add("m_maxAllItemsRevealTime", m_maxAllItemsRevealTime);
  f.Add("m_maxSingleItemRevealTime", m_maxSingleItemRevealTime);
}

void TallyIdentifyLootAction::OnEnter() {
  const TallyLoot& lists = loot();
  m_itemQuantity = int(lists.unidentifiedEquipment.size());
  // Each unit of a consumable gets its own reveal. Negative quantities count as 0, and ItemAt must
  // count the same way or numbers and items would drift apart.
  for (const auto& consumable : lists.unidentifiedConsumables)
    if (consumable != nullptr) m_itemQuantity += std::max(0, int(consumable->lootQuantity()));
  m_counter = 0;
  m_elapsedTime = 0.0f;
  // Nothing to reveal: the time per item would divide by zero and the action would wait for ever.
  if (m_itemQuantity <= 0) {
    Finish();
    return;
  }
  // With limits of 0.5 s per item and 3 s in all, 4 items take 0.5 s each, as 3 / 4 is more, while
  // 10 items take 0.3 s each.
  m_timePerReveal = std::min(m_maxSingleItemRevealTime, m_maxAllItemsRevealTime / float(m_itemQuantity));
}

void TallyIdentifyLootAction::OnUpdate() {
  if (IsFinished()) return;
  m_elapsedTime += engine::Time::deltaTime();
  // Number 0 is due as soon as any time has passed. One update reveals at most one item, so after
  // a long frame the late ones follow one per update.
  if (m_elapsedTime > m_timePerReveal * float(m_counter)) {
    Reveal(m_counter);
    ++m_counter;
  }
  if (m_counter >= m_itemQuantity) Finish();
}

// Consumables come first, each covering as many numbers as its quantity, then the equipment. With
// quantities 2 and 3, n = 4 becomes 2 after the first and falls in the second; n = 5 becomes 0,
// the first piece of equipment.
const ILootItem* TallyIdentifyLootAction::ItemAt(int n) const {
  const TallyLoot& lists = loot();
  for (const auto& consumable : lists.unidentifiedConsumables) {
    if (consumable == nullptr) continue;
    const int quantity = std::max(0, int(consumable->lootQuantity()));
    if (n < quantity) return consumable.get();
    n -= quantity;
  }
  if (n < int(lists.unidentifiedEquipment.size())) return lists.unidentifiedEquipment[std::size_t(n)].get();
  return nullptr;
}

engine::SceneObject* TallyIdentifyLootAction::RevealEffect() const {
  if (m_revealEffectTemplate.IsNone()) return nullptr;
  const engine::fsm::ObjectValue& value = m_revealEffectTemplate.Get();
  // An object set in the value wins over the asset path, which is loaded only without one.
  if (engine::SceneObject* object = value.object.Get()) return object;
  if (value.asset.empty()) return nullptr;
  const engine::AssetRef<engine::TemplateAsset> asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(value.asset);
  return asset ? asset->Root() : nullptr;
}

void TallyIdentifyLootAction::Reveal(int n) {
  const TallyLoot& lists = loot();
  IIconPlacement* placement =
      std::size_t(n) < lists.icons.size() ? lists.icons[std::size_t(n)].Get() : nullptr;
  const ILootItem* item = ItemAt(n);
  // A missing placement or item shows nothing, but the item still takes its turn.
  if (placement == nullptr || item == nullptr) return;
  placement->Load(item->icon());
  // The position comes from the component behind the interface. The icon is already loaded, so
  // failing here costs only the effect.
  auto* component = dynamic_cast<engine::Component*>(placement);
  engine::SceneObject* effect = RevealEffect();
  if (effect == nullptr || component == nullptr) return;
  engine::SceneObject* copy = engine::Instantiate(effect);
  if (copy == nullptr) return;
  // Half a unit along the depth axis, in front of the icon.
  copy->GetTransform().SetPosition(component->GetTransform().Position() + engine::Vec3{0.0f, 0.0f, 0.5f});
  copy->GetTransform().SetRotation(engine::Quat::Identity());
  engine::Destroy(copy, 5.0f);
}

}  // namespace game
