/*
 * Builds a row of animated icons under a grid and sets a bool on each from the number of villagers
 * rescued. Init decides whether the active scene is the gameplay one, makes the icons, subscribes
 * to the level statistics and applies the current count. Later counts arrive through the
 * subscription, which OnDisable drops and OnEnable takes up again.
 */
#include "menus/hud/villager_counter.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/animator.h"
#include "engine/ui/grid.h"
#include "framework/places/pixel_places.h"
#include "world/progress/level_statistics.h"

namespace game {

void VillagerCounter::Fields(engine::FieldSink& f) {
  f.Add("m_villagerAnimatorTemplate", m_villagerAnimatorTemplate);
  f.Add("m_animatorBoolName", m_animatorBoolName);
  f.Add("m_grid", m_grid);
  f.Add("m_totalVillagers", m_totalVillagers);
}

void VillagerCounter::OnEnable() { Bind(); }
void VillagerCounter::OnDisable() { Unbind(); }

void VillagerCounter::Init() {
  // Must come before Bind and the count below, since both depend on this flag. It starts false, so
  // an OnEnable that runs before the first Init subscribes to nothing.
  m_inGameplay = engine::Engine::Current().Scenes().ActiveSceneIndex() == PixelPlaces::GAMEPLAY()->sceneIx();
  CreateIcons();
  Bind();
  UpdateVillagerAnimators(rescuedVillagerQuantity());
}

void VillagerCounter::CreateIcons() {
  engine::ui::Grid* grid = m_grid.Get();
  if (!m_villagerAnimatorTemplate || grid == nullptr || m_iconsMade) return;
  // Set only once the template and grid are known to exist, so an Init without them can be
  // repeated later. After this point a repeated Init adds no second row.
  m_iconsMade = true;
  for (int i = 0; i < m_totalVillagers; ++i) {
    engine::SceneObject* icon = engine::Instantiate(m_villagerAnimatorTemplate);
    if (icon == nullptr) continue;
    icon->GetTransform().SetPosition(grid->GetTransform().Position());
    icon->GetTransform().SetRotation({});
    icon->GetTransform().SetParent(&grid->GetTransform(), true);
    icon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    icon->SetLayerRecursively(Object().Layer(), true);
    m_villagers.emplace_back(icon->GetComponent<engine::Animator>());
  }
  grid->Reposition();
}

std::vector<engine::Animator*> VillagerCounter::villagers() const {
  std::vector<engine::Animator*> out;
  // References that no longer resolve are left out, so a position in this list can differ from the
  // icon's index in m_villagers.
  for (const engine::Ref<engine::Animator>& icon : m_villagers)
    if (engine::Animator* a = icon.Get()) out.push_back(a);
  return out;
}

void VillagerCounter::Bind() {
  if (m_bound || !m_inGameplay) return;
  LevelStatistics* stats = LevelStatistics::instance();
  if (stats == nullptr) return;
  // The cast picks the overload that takes the count; Unbind must name the same one to remove it.
  stats->RescuedVillagersChanged.Add(*this, static_cast<void (VillagerCounter::*)(int)>(&VillagerCounter::UpdateVillagerAnimators));
  m_boundTo = engine::Ref<LevelStatistics>(*stats);
  m_bound = true;
}

void VillagerCounter::Unbind() {
  if (LevelStatistics* stats = m_boundTo.Get())
    stats->RescuedVillagersChanged.Remove(*this, static_cast<void (VillagerCounter::*)(int)>(&VillagerCounter::UpdateVillagerAnimators));
  m_boundTo = {};
  m_bound = false;
}

int VillagerCounter::rescuedVillagerQuantity() const {
  // Outside gameplay the count is 0, which clears the flag on every icon.
  LevelStatistics* stats = m_inGameplay ? LevelStatistics::instance() : nullptr;
  return stats != nullptr ? stats->foundVillagerQuantity() : 0;
}

void VillagerCounter::UpdateVillagerAnimators() { UpdateVillagerAnimators(rescuedVillagerQuantity()); }

void VillagerCounter::UpdateVillagerAnimators(int count) {
  if (m_villagers.empty() || m_animatorBoolName.empty()) return;
  // With a count of 2 and three icons, indices 0 and 1 get true and index 2 gets false. A count
  // above the row's size sets them all.
  for (std::size_t i = 0; i < m_villagers.size(); ++i)
    if (engine::Animator* icon = m_villagers[i].Get()) icon->SetBool(m_animatorBoolName, static_cast<int>(i) < count);
}

void VillagerCounter::Hide(bool hide) {
  // With no icons the call is dropped entirely, so m_isHidden keeps its earlier value.
  if (m_villagers.empty()) return;
  for (const engine::Ref<engine::Animator>& icon : m_villagers)
    if (engine::Animator* a = icon.Get()) a->SetBool("isHidden", hide);
  m_isHidden = hide;
}

}  // namespace game
