/*
 * Turns the rescued villagers' ids into a counted label and a timed row of animated figures.
 * OnEnable looks up each id, stores its template and writes the total. Update then walks the
 * stored list by index and deadline, passing one template at a time to ShowVillager, which places
 * it under the grid. Enabling the component again starts the walk from the first entry.
 */
#include "world/story/tally_villagers_presenter.h"

#include <string>

#include "engine/audio/audio_clip_field.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/ui/grid.h"
#include "framework/services/service_locator.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_txt.h"
#include "world/game_data_service.h"
#include "world/progress/level_statistics.h"

namespace game {

void TallyVillagersPresenter::Fields(engine::FieldSink& f) {
  f.Add("m_displayEverySeconds", m_displayEverySeconds);
  f.Add("m_villagerGrid", m_villagerGrid);
  f.Add("m_villagerText", m_villagerText);
  f.Add("m_villagetTickSfx", m_villagetTickSfx);
}

void TallyVillagersPresenter::OnEnable() {
  LevelStatistics* statistics = LevelStatistics::instance();
  ServiceLocator* locator = ServiceLocator::Get();
  GameDataService* data = locator != nullptr ? locator->GetService<GameDataService>().Get() : nullptr;
  // If the locator, the service or the database is missing, this is null, and every id then ends
  // in a warning below and is not counted.
  VillagerDatabase* villagers = data != nullptr ? data->villagerDatabase() : nullptr;

  m_foundVillagerAnimTemplates.clear();
  m_currentIndex = 0;
  // The first villager waits a full interval too: enabled at 10 s with 1 s between them, three
  // villagers are due at 11, 12 and 13 s.
  m_nextVillagerTime = engine::Time::realTime() + m_displayEverySeconds;

  int counted = 0;
  if (statistics != nullptr) {
    for (const std::string& id : statistics->GetFoundVillagers()) {
      if (id.empty()) {
        engine::Log::Warning("Should not have been able to save a villager with a null or blank id.");
        continue;
      }
      const VillagerData* villager = villagers != nullptr ? villagers->GetVillagerData(id) : nullptr;
      if (villager == nullptr) {
        engine::Log::Warning("Cannot find villager data for rescued villager with id " + id);
        continue;
      }
      // A villager without a look still counts; the empty entry is skipped when shown.
      m_foundVillagerAnimTemplates.push_back(villager->animationTemplate());
      ++counted;
    }
  }

  const std::string label =
      "Villagers Rescued: " + std::to_string(counted) + " of " + std::to_string(MAX_VILLAGERS);
  if (OvUITxt* text = m_villagerText.Get()) {
    text->SetText(label);
    engine::Log::Info("Tally text: " + label);
  }
  // With nobody to show, Update has no work; the label is already written by now.
  if (m_foundVillagerAnimTemplates.empty()) SetEnabled(false);
}

void TallyVillagersPresenter::Update() {
  const int count = int(m_foundVillagerAnimTemplates.size());
  if (m_currentIndex >= count || engine::Time::realTime() < m_nextVillagerTime) return;
  m_nextVillagerTime += m_displayEverySeconds;   // from the last target, so a slow frame does not drift
  // An entry without a template still uses up its turn: the interval passes with no figure and no
  // tick.
  if (const engine::TemplateAsset* villager = m_foundVillagerAnimTemplates[std::size_t(m_currentIndex)].Get())
    ShowVillager(*villager);
  if (++m_currentIndex >= count) SetEnabled(false);
}

void TallyVillagersPresenter::ShowVillager(const engine::TemplateAsset& villager) {
  engine::ui::Grid* grid = m_villagerGrid.Get();
  // Without a grid the figures go under the presenter's own object.
  engine::SceneObject* parent = grid != nullptr ? &grid->Object() : &Object();
  const engine::Vec3 at = parent->GetTransform().Position();
  engine::SceneObject* shown = engine::Instantiate(&villager, at, engine::Quat{}, nullptr);
  if (shown == nullptr) return;
  shown->GetTransform().SetParent(&parent->GetTransform(), true);
  // Set after parenting, so it replaces whatever local scale the change of parent left.
  shown->GetTransform().SetLocalScale(engine::Vec3{VILLAGER_SCALE, VILLAGER_SCALE, VILLAGER_SCALE});
  shown->SetLayerRecursively(Object().Layer(), true);
  if (OvAnim* anim = shown->GetComponent<OvAnim>()) {
    if (anim->HasClip("idle")) anim->Play("idle");
  }
  // The new figure has to be a child before the grid lays itself out again.
  if (grid != nullptr) grid->Reposition();
  if (m_villagetTickSfx) AudioManager::PlayOneShot(m_villagetTickSfx);
}

}  // namespace game
