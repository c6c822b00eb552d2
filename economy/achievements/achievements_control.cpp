/*
 * Start opens the first page, shows the tile of each completed achievement and writes the totals;
 * Update then only turns pages. Progress is read once, in Start, so an achievement earned later
 * does not change the tiles or the count.
 */
#include "economy/achievements/achievements_control.h"

#include <string>

#include "economy/achievements/c_achievement_mgr.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/label.h"
#include "input/buttons/button_input.h"

namespace game {

void AchievementsControl::Fields(engine::FieldSink& f) {
  f.Add("statusText", statusText);
  f.Add("pages", pages);
  f.Add("achievements", achievements);
}

void AchievementsControl::Start() {
  if (CAchievementMgr* manager = CAchievementMgr::instance()) achievementMgr = engine::Ref<CAchievementMgr>(*manager);
  SelectPage(0);
  CAchievementMgr* manager = achievementMgr.Get();
  const AchievementData::Values* values = manager != nullptr ? manager->achievementValues() : nullptr;
  int count = 0;
  for (const engine::Ref<engine::SceneObject>& tile : achievements) {
    engine::SceneObject* object = tile.Get();
    const float* progress = object != nullptr && values != nullptr ? values->Find(object->Name()) : nullptr;
    // Nothing here hides a tile, so the ones not yet earned must already be inactive in the scene.
    if (progress == nullptr || *progress < 1.0f) continue;
    object->SetActive(true);
    ++count;
  }
  // Seven completed tiles read "7 of 20 Achievements (175 pts)".
  if (engine::ui::Label* label = statusText.Get())
    label->SetText(std::to_string(count) + " of " + std::to_string(ACHIEVEMENT_COUNT) + " Achievements (" +
                   std::to_string(count * POINTS_EACH) + " pts)");
}

void AchievementsControl::Update() {
  if (ButtonInput::GetButtonDown(ButtonCode::Right)) {
    // The size is made an int before 1 is taken off: with no pages the limit is then -1, not a
    // huge unsigned number.
    if (currentPage < int(pages.size()) - 1) SelectPage(currentPage + 1);
  } else if (ButtonInput::GetButtonDown(ButtonCode::Left)) {
    if (currentPage > 0) SelectPage(currentPage - 1);
  }
}

void AchievementsControl::SelectPage(int index) {
  for (const engine::Ref<engine::SceneObject>& page : pages)
    if (engine::SceneObject* object = page.Get()) object->SetActive(false);
  // An index outside the pages is kept as well: after SelectPage(-1), Right opens page 0.
  currentPage = index;
  if (index >= 0 && index < int(pages.size()))
    if (engine::SceneObject* object = pages[std::size_t(index)].Get()) object->SetActive(true);
}

}  // namespace game
